#pragma once

// Qt's PDF writer packs every page at zlib's default level, where packing
// takes longer than drawing the page. While one of these lives, deflate
// streams opened at the default level use a faster level instead: pages pack
// about three times as fast and come out about a fifth larger. Streams that
// ask for a level of their own keep it, and so does every stream opened
// while none lives.
class SchnellePdfKompression
{
public:
    SchnellePdfKompression();
    ~SchnellePdfKompression();
    SchnellePdfKompression(const SchnellePdfKompression &) = delete;
    SchnellePdfKompression &operator=(const SchnellePdfKompression &) = delete;

    // The level used for streams that ask for the default.
    static constexpr int Stufe = 3;
};
