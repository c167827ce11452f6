#pragma once
// Checks on image file bytes made before the decoder sees them. The decoder
// reads past the end of its data as zeros, so an uncompressed picture cut short
// (or bytes that only look like a header) would decode into a large picture of
// nothing; and some of its readers trust lengths and counts they have not
// checked. Each check answers whether the bytes hold everything their header
// promises, in the layout the decoder reads.

#include <cstddef>
#include <cstdint>

namespace engine {

class ImageDataCheck {
public:
    // TGA has no signature: a well-formed header (a type, sizes and pixel depth
    // the decoder takes) whose colour map and pixel data, raw or run-length
    // packed, fit the bytes.
    static bool tgaFits(const uint8_t* data, size_t size);
    // BMP (always uncompressed here): the rows the header declares fit after
    // the data offset, which lies past the headers.
    static bool bmpFits(const uint8_t* data, size_t size);
    // Binary PNM (P5, P6): sane header numbers and the samples fit after it.
    static bool pnmFits(const uint8_t* data, size_t size);
    // PSD: the sections fit and raw (uncompressed) channel data fits.
    static bool psdFits(const uint8_t* data, size_t size);
    // PNG: the chunks lie within the bytes and the first image-data chunk is
    // not empty (the decoder copies from a buffer it has not made yet then).
    static bool pngChunksFit(const uint8_t* data, size_t size);
    // JPEG: every Huffman table the decoder could reach holds at most 256
    // codes (it writes the codes its 16 counts add up to without looking at
    // the sum), and every scan decodes only with tables defined before it.
    static bool jpegHuffmanTablesFit(const uint8_t* data, size_t size);
};

}  // namespace engine
