// The hash that names a frame, as testkit/frame_hash.h computes it for the
// window and for the frames that zwockel_replay draws: FNV-1a with 64 bits
// over each pixel's red, green and blue, row by row, as 16 hex digits. It
// takes RGBA bytes, as a canvas gives them, and is put into the page before
// the script that calls it. The 64-bit value is kept as two 32-bit halves:
// multiplying by the prime 2^40 + 0x1b3 is lo * 0x1b3, carried into the high
// half, plus lo << 8 there.
function zwockelFrameHash(rgba) {
    let hi = 0xcbf29ce4, lo = 0x84222325;
    for (let i = 0; i < rgba.length; i += 4) {
        for (let c = i; c < i + 3; ++c) {
            lo = (lo ^ rgba[c]) >>> 0;
            const low = lo * 0x1b3;
            hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 0x100000000) + (lo << 8)) >>> 0;
            lo = low >>> 0;
        }
    }
    return hi.toString(16).padStart(8, "0") + lo.toString(16).padStart(8, "0");
}
