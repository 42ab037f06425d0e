# Warnings are errors in CI, so that none slips in unseen; the game's build
# and the fuzzer's both include this.
if("$ENV{CI}" STREQUAL "true")
  set(werrorByDefault ON)
else()
  set(werrorByDefault OFF)
endif()
option(ZWOCKEL_WERROR "Treat warnings as errors" ${werrorByDefault})
if(ZWOCKEL_WERROR)
  add_compile_options(-Werror)
endif()
