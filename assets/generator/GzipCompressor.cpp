/*
 * Compresses a whole buffer in one call and returns an empty vector when zlib reports a failure.
 */
#include "GzipCompressor.h"

#include <zlib.h>

std::vector<unsigned char> GzipCompressor::compress(const std::vector<unsigned char>& bytes) {
    z_stream stream{};
    // Adding 16 to the window size of 15 asks zlib for a gzip header and trailer.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Sized for the worst case, so one Z_FINISH call can complete the stream.
    std::vector<unsigned char> out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::vector<unsigned char>{};
}
