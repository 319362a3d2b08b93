#include "print/pdfkompression.h"

#include <atomic>
#include <zlib.h>

namespace {

std::atomic<int> aktiv{0};

} // namespace

SchnellePdfKompression::SchnellePdfKompression()
{
    ++aktiv;
}

SchnellePdfKompression::~SchnellePdfKompression()
{
    --aktiv;
}

// The program's own definition of zlib's deflateInit_ (what the deflateInit
// macro calls). Qt's libraries call it through the dynamic linker, which finds
// this definition in the program first. It does exactly what zlib's own does
// (deflateInit2_ with zlib's default window, memory level and strategy), only
// with the faster level where the default is asked for while printing.
extern "C" int deflateInit_(z_streamp strm, int level, const char *version, int stream_size)
{
    if (level == Z_DEFAULT_COMPRESSION && aktiv.load() > 0)
        level = SchnellePdfKompression::Stufe;
    return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, stream_size);
}
