/*
 * Records the frames of a session and checks a later run against them. ExpectedWriter takes each
 * drawn frame in add and must be closed with finish, which ends the compressed film and writes the
 * text. FrameCheck reads that text when it is made, compares hashes frame by frame in see, and
 * unpacks the film only at the first mismatch, to make pictures of it; result then gives the
 * verdict. Text and film are tied by order alone: a frame's place in the film is the number of
 * distinct hashes listed before its own, so the two files must come from the same run.
 */
#include "testkit/expected_frames.h"

#include "testkit/picture_difference.h"

#include <lzma.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// Frames lie in the film back to back without headers, so this size alone tells where one ends and
// the next begins.
constexpr int FRAME_BYTES = WINDOW_WIDTH * WINDOW_HEIGHT * 3;

// The byte order here must stay the one filmFrame hands to makecol32. _getpixel32 checks neither
// depth nor bounds, so the frame must be a 32-bit memory bitmap of at least the window's size.
void rgbOf(BITMAP* frame, std::vector<unsigned char>& rgb) {
    rgb.resize(FRAME_BYTES);
    unsigned char* byte = rgb.data();
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            const int pixel = _getpixel32(frame, x, y);
            *byte++ = getr32(pixel);
            *byte++ = getg32(pixel);
            *byte++ = getb32(pixel);
        }
    }
}

// The film's frame of that place (from 0), drawn into a new bitmap.
BITMAP* filmFrame(const std::string& path, int place) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK) {
        std::fclose(file);
        throw std::runtime_error("cannot decompress " + path);
    }
    std::vector<unsigned char> rgb(FRAME_BYTES);
    unsigned char input[1 << 16];
    lzma_ret status = LZMA_OK;
    // A compressed stream cannot be entered in the middle, so each frame up to the wanted one is
    // unpacked over the one before. For place 2 the loop runs three times and rgb is left with the
    // third frame.
    for (int i = 0; i <= place && status == LZMA_OK; ++i) {
        stream.next_out = rgb.data();
        stream.avail_out = FRAME_BYTES;
        while (stream.avail_out > 0 && status == LZMA_OK) {
            // Input left over from one frame belongs to the next, so more is read only when all of
            // it is used. At the end of the file nothing comes in, and LZMA_FINISH makes a film
            // cut short end in an error instead of a wait for more.
            if (stream.avail_in == 0) {
                stream.next_in = input;
                stream.avail_in = std::fread(input, 1, sizeof input, file);
            }
            status = lzma_code(&stream, stream.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
        }
        // A stream that ends inside a frame reports LZMA_STREAM_END, which the check below
        // accepts, so the half-filled buffer is turned into an error here.
        if (stream.avail_out > 0) {
            status = LZMA_DATA_ERROR;
        }
    }
    // Both are released before the status is judged, so the throw leaves nothing open.
    lzma_end(&stream);
    std::fclose(file);
    if (status != LZMA_OK && status != LZMA_STREAM_END) {
        throw std::runtime_error(path + " holds no frame " + std::to_string(place + 1));
    }
    BITMAP* frame = create_bitmap_ex(32, WINDOW_WIDTH, WINDOW_HEIGHT);
    const unsigned char* byte = rgb.data();
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < WINDOW_WIDTH; ++x, byte += 3) {
            _putpixel32(frame, x, y, makecol32(byte[0], byte[1], byte[2]));
        }
    }
    return frame;
}

// The pixels that differ in red, the others as the expected ones, faded.
BITMAP* differencePicture(BITMAP* got, BITMAP* expected) {
    BITMAP* picture = create_bitmap_ex(32, WINDOW_WIDTH, WINDOW_HEIGHT);
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            const int want = _getpixel32(expected, x, y);
            // The mean of the channels, halved and raised by 128: black gives 128 and white 765 /
            // 6 + 128 = 255. Matching pixels are thus light greys, and the red ones stand out.
            const int grey = (getr32(want) + getg32(want) + getb32(want)) / 6 + 128;
            _putpixel32(picture, x, y,
                        _getpixel32(got, x, y) == want ? makecol32(grey, grey, grey)
                                                       : makecol32(255, 0, 0));
        }
    }
    return picture;
}

// Returns words to append to the report. A failed save is told there too and not thrown, so the
// pixel difference found before it is kept.
std::string saveAll(const std::string& base, BITMAP* got, BITMAP* expected, BITMAP* difference) {
    const std::pair<const char*, BITMAP*> pictures[] = {
        {"expected", expected}, {"got", got}, {"difference", difference}};
    std::string names;
    std::error_code error; // told as the first picture's failure
    std::filesystem::create_directories(std::filesystem::path(base).parent_path(), error);
    for (const auto& [name, picture] : pictures) {
        const std::string path = base + "-" + name + ".bmp";
        if (error || save_bitmap(path.c_str(), picture, nullptr) != 0) {
            return "; saving them as " + path + " failed";
        }
        names += (names.empty() ? "" : ", ") + path;
    }
    return "; kept as " + names;
}

} // namespace

std::string stepName(const Session& session, int step) {
    return std::to_string(step) + ":" + session.steps.at(step);
}

ExpectedSession readExpected(const std::string& folder, const std::string& session) {
    const std::string path = folder + "/" + session + ".txt";
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("no expected frames in " + path +
                                 " (tests/expected/update writes them)");
    }
    ExpectedSession expected;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        ExpectedFrame frame;
        std::string first;
        words >> first;
        if (first == "ended" && words >> expected.endedAt) {
            continue;
        }
        // A line that does not start with a number gives 0 here, which is never the next number,
        // so it is refused below.
        frame.number = std::atoi(first.c_str());
        // Numbers must run from 1 without gaps, since see finds a frame at its number minus 1:
        // after two frames only a 3 is accepted.
        if (!(words >> frame.hash >> frame.step) ||
            frame.number != static_cast<int>(expected.frames.size()) + 1) {
            throw std::runtime_error(path + ": cannot read the line \"" + line + "\"");
        }
        expected.frames.push_back(frame);
    }
    return expected;
}

struct ExpectedWriter::Film {
    FILE* file = nullptr;
    lzma_stream stream = LZMA_STREAM_INIT;
    std::set<std::string> hashes;
    std::vector<unsigned char> rgb;

    // Compresses the bytes, or the end of the stream without them.
    bool write(const unsigned char* bytes, size_t size, lzma_action action) {
        unsigned char output[1 << 16];
        stream.next_in = bytes;
        stream.avail_in = size;
        lzma_ret status = LZMA_OK;
        // Runs at least once, as LZMA_FINISH comes without input. With LZMA_RUN it stops when the
        // input is taken, though the encoder may still hold some back; with LZMA_FINISH it goes on
        // until the encoder reports the end.
        do {
            stream.next_out = output;
            stream.avail_out = sizeof output;
            status = lzma_code(&stream, action);
            const size_t made = sizeof output - stream.avail_out;
            if ((status != LZMA_OK && status != LZMA_STREAM_END) ||
                std::fwrite(output, 1, made, file) != made) {
                return false;
            }
        } while (stream.avail_in > 0 || (action == LZMA_FINISH && status != LZMA_STREAM_END));
        return true;
    }
};

ExpectedWriter::ExpectedWriter(const std::string& folder, const Session& session)
    : session(session), txtPath(folder + "/" + session.name + ".txt"),
      filmPath(folder + "/" + session.name + ".film"), film(std::make_unique<Film>()) {
    // A dictionary of 16 MB reaches back over ten frames, enough to find a
    // figure or a token drawn before.
    lzma_options_lzma options;
    // The preset fills in all the options, so the dictionary size has to be set after it.
    lzma_lzma_preset(&options, 6);
    options.dict_size = 16 << 20;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    film->file = std::fopen(filmPath.c_str(), "wb");
    if (!film->file || lzma_stream_encoder(&film->stream, filters, LZMA_CHECK_CRC32) != LZMA_OK) {
        throw std::runtime_error("cannot write " + filmPath);
    }
}

// Does not complete the stream: without finish the film stays cut short and no text is written.
ExpectedWriter::~ExpectedWriter() {
    lzma_end(&film->stream);
    if (film->file) {
        std::fclose(film->file);
    }
}

void ExpectedWriter::add(const SessionFrame& frame) {
    const std::string hash = frameHash(frame.picture);
    lines += std::to_string(frame.number) + " " + hash + " " + stepName(session, frame.step) + "\n";
    // Each frame gets a line of text, but only a new hash gets pixels: hashes A, B, A, C make four
    // lines and a film of three frames. filmPlace counts by the same rule.
    if (!film->hashes.insert(hash).second) {
        return;
    }
    rgbOf(frame.picture, film->rgb);
    if (!film->write(film->rgb.data(), film->rgb.size(), LZMA_RUN)) {
        throw std::runtime_error("cannot write " + filmPath);
    }
}

void ExpectedWriter::finish(int endedAt) {
    if (endedAt) {
        lines += "ended " + std::to_string(endedAt) + "\n";
    }
    const bool written = film->write(nullptr, 0, LZMA_FINISH) && std::fclose(film->file) == 0;
    // Keeps the destructor from closing the file a second time.
    film->file = nullptr;
    std::ofstream txt(txtPath);
    // Flushing brings a write error to light here; the stream's destructor would swallow it.
    if (!written || !(txt << lines) || !txt.flush()) {
        throw std::runtime_error("cannot write " + txtPath + " and " + filmPath);
    }
}

FrameCheck::FrameCheck(const std::string& folder, const Session& session, std::string keepFolder)
    : folder(folder), session(session), keepFolder(std::move(keepFolder)),
      expected(readExpected(folder, session.name)) {}

void FrameCheck::see(const SessionFrame& frame) {
    ++seen;
    // Only the first difference is kept. Frames past the expected ones are just counted, for
    // result to report.
    if (!difference.empty() || frame.number > static_cast<int>(expected.frames.size())) {
        return;
    }
    const ExpectedFrame& want = expected.frames[frame.number - 1];
    const std::string hash = frameHash(frame.picture);
    if (hash == want.hash) {
        return;
    }
    std::ostringstream text;
    text << "session " << session.name << ", frame " << frame.number << " (step "
         << stepName(session, frame.step) << "): ";
    try {
        BITMAP* wanted = filmFrame(folder + "/" + session.name + ".film", filmPlace(want.hash));
        BITMAP* changes = differencePicture(frame.picture, wanted);
        const std::string base =
            keepFolder + "/" + session.name + "-" + std::to_string(frame.number);
        text << pixelDifference(frame.picture, wanted)
             << saveAll(base, frame.picture, wanted, changes);
        destroy_bitmap(changes);
        destroy_bitmap(wanted);
    } catch (const std::runtime_error& error) {
        // Without a picture from the film the report still names both hashes.
        text << "hash " << hash << " against " << want.hash << " expected (" << error.what() << ")";
    }
    difference = text.str();
}

// The film keeps each distinct frame once, in the order they first show.
int FrameCheck::filmPlace(const std::string& hash) const {
    // With hashes A, B, A, C, looking for C collects A and B, so its place is 2.
    std::set<std::string> before;
    for (const ExpectedFrame& frame : expected.frames) {
        if (frame.hash == hash) {
            break;
        }
        before.insert(frame.hash);
    }
    return static_cast<int>(before.size());
}

std::string FrameCheck::result(int frames, bool ended) const {
    if (!difference.empty()) {
        return difference;
    }
    const int expectedFrames = static_cast<int>(expected.frames.size());
    const std::string name = "session " + session.name + ": ";
    // An endedAt of 0 stands for a program that goes on.
    if (ended != (expected.endedAt != 0)) {
        return name + (ended ? "the program ended in frame " + std::to_string(frames) +
                                   ", expected it to go on"
                             : "the program goes on, expected it to end in frame " +
                                   std::to_string(expected.endedAt));
    }
    if (ended && frames != expected.endedAt) {
        return name + "the program ended in frame " + std::to_string(frames) + ", expected in " +
               std::to_string(expected.endedAt);
    }
    // Reached only when no frame differed and the ending agrees, so what is left to find is a run
    // that showed too few or too many frames.
    if (seen != expectedFrames) {
        return name + std::to_string(seen) + " frames shown, expected " +
               std::to_string(expectedFrames);
    }
    return "";
}
