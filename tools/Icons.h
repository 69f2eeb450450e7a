#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// The colours the pictures share: the icon's tile and gate, the start
// picture's table and gates.
inline const QColor Navy(0x1f, 0x3a, 0x68);
inline const QColor PaleBlue(0xdd, 0xe6, 0xf3);
inline const QColor Amber(0xe0, 0xa0, 0x20);
inline const QColor PaleAmber(0xfb, 0xe6, 0xb0);
inline const QColor GridGrey(0x9a, 0xa5, 0xb5);

// The window icon at 16 x 16 and at 48 x 48 (the About box), and the
// desktop icon at 32, 64, 128 and 256 pixels and as a scalable SVG.
QImage DrawIcon();
QImage DrawLargeIcon();
QImage DrawIcon32();
QImage DrawIcon64();
// The design of 128 pixels and more at `pixels` x `pixels`, and as SVG.
QImage DrawTileIcon(int pixels);
QByteArray IconSvg();
