#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures of the program: the image lists of the tool bars and the title
// picture of the frame's start panel. All are the program's own artwork.

// Image list of the frame window's tool bar (indexes 0..13).
QIcon rahmenBild(int index);

// Image list of a document window's tool bar (indexes 0..13; 9 is edit mode
// off, 10 edit mode on).
QIcon hauptBild(int index);

// Title picture of the start panel, 400 x 400 pixels, showing the product
// name and version.
QPixmap titelbild();

// The program icon (window icon, about window).
QIcon programmIcon();

// The about window's logo, 200 x 70 pixels on a transparent ground: the
// product name over a row of byte cells.
QPixmap infoLogo();

// The picture of the about window's lower block, 72 x 72 pixels: a page of
// hex rows under a magnifying glass.
QPixmap infoBild();
