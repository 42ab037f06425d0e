# Warnings are errors in CI, so that none slips in unseen; the game's build
# and the fuzzer's both include this. CI is read at every configure and kept
# nowhere: a tree configured once in CI does not keep -Werror after it.
if("$ENV{CI}" STREQUAL "true")
  add_compile_options(-Werror)
endif()
