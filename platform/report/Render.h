#pragma once
// Text layout and drawing of prepared pages. Texts are laid out once at a fixed
// resolution (kLayoutDpi) whatever the device, so that lines break in the same places in
// the preview, on paper and in every export; Qt shapes the Persian text and runs it
// right to left.

#include "platform/report/Prepared.h"

#include <QFont>
#include <QTextLayout>
#include <memory>

class QPainter;
class QPaintDevice;

namespace report {

class Band;
class TextObject;
class VisualObject;

constexpr double kLayoutDpi = 600;

QFont StyleFont(const TextStyle& style);
// The reading direction of a text on a band: its own, else the band's or an enclosing
// band's, else the page's.
bool ResolveRightToLeft(Direction own, const Band* band);
// How a text object on a band draws: the installed font, the resolved direction and
// alignment.
TextStyle TextStyleOf(const TextObject& o, const Band* band);
// An object's item as far as its properties go (kind, place, style, colours, frames);
// what its expressions and data give (texts, pictures, the barcode's bars) is the
// caller's.
PreparedItem ItemOf(const VisualObject& o, const Band* band);

// A text laid out for a box of the given width (mm, padding included).
class TextBlock {
public:
    TextBlock(const QString& text, const TextStyle& style, double boxWidthMm);
    ~TextBlock();
    // Height of the text lines, without padding (mm).
    double Height() const { return height_; }
    // Draws into the box; the painter's units are millimetres.
    void Draw(QPainter& p, const QRectF& box) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    TextStyle style_;
    double height_ = 0;
};

// Paints one page onto a painter whose units are device pixels at `pixelsPerMm`,
// with the page's top-left corner at the painter's origin. The page is not cleared.
void RenderPage(QPainter& p, const PreparedPage& page, double pixelsPerMm);
// The page as an image at the given resolution (RGB32), white background.
QImage RenderPageImage(const PreparedPage& page, double dpi);

} // namespace report
