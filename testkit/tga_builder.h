#pragma once

#include <vector>

using Bytes = std::vector<unsigned char>;

// The fields of a TGA file's header, sound or not: tests build broken files
// as readily as whole ones.
struct TgaHeader {
    int type = 2; // 1 colour-mapped, 2 true-colour, 3 grey; 8 more when run-length encoded
    int bits = 24;
    int width = 1;
    int height = 1;
    int mapEntries = 0; // with a colour map when not 0
    int mapBits = 24;
    int mapOrigin = 0;
    int idLength = 0;
    int descriptor = 0; // 0x20: top-down; the low four bits: bits of alpha
    int mapType = -1;   // -1: as mapEntries says
};

// The 18 bytes of the header, then the rest of the file as given.
Bytes tgaFile(const TgaHeader& header, const Bytes& rest);

// Pixels, each as the bytes the file stores, in run-length packets of at most
// 128: equal neighbours as one run, the others raw. Packets end with each row
// of rowWidth pixels, or with rowWidth 0 run on across rows.
Bytes runLengthPackets(const std::vector<Bytes>& pixels, int rowWidth);
