#pragma once
// Shared types of the report engine: the enumerations the template objects use, the
// engine's one error type, and the two hooks the program fills at start-up (the font
// mapping and the message box).

#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace report {
Q_NAMESPACE

// Horizontal alignment of a text. Start follows the reading direction (right in a
// right-to-left text); Left and Right are where the eye sees them.
enum class HAlign { Start, Left, Right, Center, Justify };
Q_ENUM_NS(HAlign)
enum class VAlign { Top, Center, Bottom };
Q_ENUM_NS(VAlign)
// Reading direction of a text or band; Inherit takes the band's, then the page's.
enum class Direction { Inherit, RightToLeft, LeftToRight };
Q_ENUM_NS(Direction)

enum class FrameLine { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
Q_DECLARE_FLAGS(FrameLines, FrameLine)
Q_FLAG_NS(FrameLines)

enum class BandKind {
    ReportTitle,   // once, at the top of the first page of its page
    PageHeader,    // at the top of every page
    ColumnHeader,  // under the page header on every page
    MasterData,    // once per row of its data set
    DetailData,    // under a data band, once per row of its own data set for each row above
    Header,        // before the rows of its data band
    Footer,        // after the rows of its data band
    GroupHeader,   // when its condition's value changes from one row to the next
    GroupFooter,   // after the last row of its group
    Summary,       // after all data of its page
    PageFooter,    // at the bottom of every page
    Child          // right after the band that holds it
};
Q_ENUM_NS(BandKind)

// How a text object shows the values of its expressions.
enum class FormatKind { None, Number, Date, Time, DateTime };
Q_ENUM_NS(FormatKind)
enum class PictureMode { Zoom, Stretch, Center };
Q_ENUM_NS(PictureMode)
enum class ShapeKind { Rectangle, RoundRect, Ellipse };
Q_ENUM_NS(ShapeKind)
enum class BarcodeKind { Code128, EAN13, EAN8, Code39, QR };
Q_ENUM_NS(BarcodeKind)
enum class Orientation { Portrait, Landscape };
Q_ENUM_NS(Orientation)

// The engine's errors: a bad template, a bad expression, a failed data set. The text is
// meant for the person who designs or prints the report.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// Design font names ("Tahoma", "B Lotus") to the families installed here. The default
// sends serif (print) faces to Noto Naskh Arabic and all others to Noto Sans Arabic.
using FontMapper = std::function<QString(const QString& designFamily)>;
void SetFontMapper(FontMapper mapper);   // nullptr restores the default
QString MapFontFamily(const QString& designFamily);

// The engine's own messages to the user (a file it cannot delete). The program installs
// its message box; the default shows a plain one through ui::ExecModal.
using MessageHandler = std::function<void(const QString& text)>;
void SetMessageHandler(MessageHandler handler);
void ShowMessage(const QString& text);

// A template's data sets only read: each runs as one query in a read-only transaction
// that is rolled back afterwards, under this time limit in seconds (0 for none).
inline constexpr int kDefaultDataTimeLimit = 300;
void SetDataTimeLimit(int seconds);
int DataTimeLimit();

} // namespace report

Q_DECLARE_OPERATORS_FOR_FLAGS(report::FrameLines)
