#pragma once
// The template's object model: a report holds variables, data sets and pages; a page
// holds bands; a band holds objects (texts, pictures, lines, shapes, barcodes) and the
// bands that belong to it (a data band's header, footer, groups and details). Every
// object has a name, unique in the report and matched without case.
//
// Each property is a Qt property of its object, so a designer can list and edit them
// through the meta-object system, and the template file writes them by name. Lengths are
// millimetres, font sizes points. Geometry is always measured from the left edge, as the
// eye sees the page; the reading direction only decides how texts run.

#include "platform/report/ReportTypes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>

namespace report {

class Template;

class ReportObject : public QObject {
    Q_OBJECT
public:
    explicit ReportObject(QObject* parent = nullptr) : QObject(parent) {}

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    // The element name of the object in a template file ("memo", "band", …).
    virtual QString ElementName() const = 0;
    // Whether `child` may be placed in this object.
    virtual bool CanHold(const ReportObject* child) const { return false; }

    ReportObject* ParentObject() const { return qobject_cast<ReportObject*>(parent()); }
    Template* Owner() const;
    QList<ReportObject*> ChildObjects() const;
    template <class T>
    QList<T*> ChildrenOf() const
    {
        QList<T*> out;
        for (QObject* o : children())
            if (T* t = qobject_cast<T*>(o))
                out.append(t);
        return out;
    }
    // Puts a child of this object at the given position among its siblings.
    void MoveChild(ReportObject* child, int index);
};

// Something drawn on a band, placed relative to the band's top-left corner.
class VisualObject : public ReportObject {
    Q_OBJECT
    Q_PROPERTY(double left MEMBER left)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(bool visible MEMBER visible)
    // An expression; when given, the object prints only where it is true.
    Q_PROPERTY(QString visibleWhen MEMBER visibleWhen)
    // The designer neither moves, sizes, edits nor deletes it (a letterhead).
    Q_PROPERTY(bool locked MEMBER locked)
public:
    using ReportObject::ReportObject;
    QRectF Rect() const { return QRectF(left, top, width, height); }
    void SetRect(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }

    double left = 0, top = 0, width = 20, height = 5;
    bool visible = true;
    QString visibleWhen;
    bool locked = false;
};

// A text (memo): literal text with [expression] parts, e.g. "جمع: [SUM(<Price>)] ريال".
class TextObject : public VisualObject {
    Q_OBJECT
    Q_CLASSINFO("qx.content", "text")
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool expressions MEMBER expressions)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(double fontSize MEMBER fontSize)
    Q_PROPERTY(bool fontBold MEMBER fontBold)
    Q_PROPERTY(bool fontItalic MEMBER fontItalic)
    Q_PROPERTY(bool fontUnderline MEMBER fontUnderline)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(QColor fillColor MEMBER fillColor)
    Q_PROPERTY(report::FrameLines frameLines MEMBER frameLines)
    Q_PROPERTY(double frameWidth MEMBER frameWidth)
    Q_PROPERTY(QColor frameColor MEMBER frameColor)
    Q_PROPERTY(report::HAlign hAlign MEMBER hAlign)
    Q_PROPERTY(report::VAlign vAlign MEMBER vAlign)
    Q_PROPERTY(report::Direction direction MEMBER direction)
    Q_PROPERTY(bool wordWrap MEMBER wordWrap)
    Q_PROPERTY(bool autoHeight MEMBER autoHeight)
    Q_PROPERTY(bool stretchToBand MEMBER stretchToBand)
    Q_PROPERTY(bool clip MEMBER clip)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(int rotation MEMBER rotation)
    Q_PROPERTY(report::FormatKind formatKind MEMBER formatKind)
    Q_PROPERTY(int decimals MEMBER decimals)
    Q_PROPERTY(bool thousands MEMBER thousands)
    Q_PROPERTY(QString dateFormat MEMBER dateFormat)
    Q_PROPERTY(bool hideZeros MEMBER hideZeros)
public:
    Q_INVOKABLE explicit TextObject(QObject* parent = nullptr) : VisualObject(parent) {}
    QString ElementName() const override { return QStringLiteral("memo"); }

    QString text;
    bool expressions = true;          // false: the text prints as it is
    QString fontFamily = QStringLiteral("Tahoma");
    double fontSize = 10;
    bool fontBold = false, fontItalic = false, fontUnderline = false;
    QColor textColor = Qt::black;
    QColor fillColor = Qt::transparent;
    FrameLines frameLines = FrameLine::None;
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    HAlign hAlign = HAlign::Start;
    VAlign vAlign = VAlign::Top;
    Direction direction = Direction::Inherit;
    bool wordWrap = true;
    bool autoHeight = false;          // grows to hold its text
    bool stretchToBand = false;       // reaches down to the band's printed bottom
    bool clip = true;
    double padding = 0.5;
    int rotation = 0;                 // 0, 90, 180 or 270 degrees, counter-clockwise
    FormatKind formatKind = FormatKind::None;
    int decimals = -1;                // Number: digits after the point; -1 as the value has them
    bool thousands = true;            // Number: group thousands with ","
    QString dateFormat = QStringLiteral("yyyy/MM/dd");
    bool hideZeros = false;           // a value equal to zero prints as nothing
};

// A picture: from a file, from a field's bytes (dataField, an expression), or set by the
// program (kept in the template as PNG bytes).
class PictureObject : public VisualObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString dataField MEMBER dataField)
    Q_PROPERTY(report::PictureMode mode MEMBER mode)
    Q_PROPERTY(QByteArray imageData MEMBER imageData)
public:
    Q_INVOKABLE explicit PictureObject(QObject* parent = nullptr) : VisualObject(parent) {}
    QString ElementName() const override { return QStringLiteral("picture"); }

    void SetImage(const QImage& image);
    QImage Image() const;   // the set or embedded picture, null when none

    QString fileName;
    QString dataField;
    PictureMode mode = PictureMode::Zoom;
    QByteArray imageData;
};

// A line from (left, top) to (left + width, top + height).
class LineObject : public VisualObject {
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double lineWidth MEMBER lineWidth)
public:
    Q_INVOKABLE explicit LineObject(QObject* parent = nullptr) : VisualObject(parent) { height = 0; }
    QString ElementName() const override { return QStringLiteral("line"); }

    QColor color = Qt::black;
    double lineWidth = 0.2;
};

class ShapeObject : public VisualObject {
    Q_OBJECT
    Q_PROPERTY(report::ShapeKind shape MEMBER shape)
    Q_PROPERTY(QColor fillColor MEMBER fillColor)
    Q_PROPERTY(QColor frameColor MEMBER frameColor)
    Q_PROPERTY(double lineWidth MEMBER lineWidth)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
public:
    Q_INVOKABLE explicit ShapeObject(QObject* parent = nullptr) : VisualObject(parent) {}
    QString ElementName() const override { return QStringLiteral("shape"); }

    ShapeKind shape = ShapeKind::Rectangle;
    QColor fillColor = Qt::transparent;
    QColor frameColor = Qt::black;
    double lineWidth = 0.2;
    double cornerRadius = 2;
};

// A barcode of the text its expression gives (written like a text object's text).
class BarcodeObject : public VisualObject {
    Q_OBJECT
    Q_CLASSINFO("qx.content", "text")
    Q_PROPERTY(report::BarcodeKind kind MEMBER kind)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool showText MEMBER showText)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double fontSize MEMBER fontSize)
public:
    Q_INVOKABLE explicit BarcodeObject(QObject* parent = nullptr) : VisualObject(parent) { width = 40; height = 15; }
    QString ElementName() const override { return QStringLiteral("barcode"); }

    BarcodeKind kind = BarcodeKind::Code128;
    QString text;
    bool showText = true;
    QColor color = Qt::black;
    double fontSize = 8;
};

class Band : public ReportObject {
    Q_OBJECT
    Q_CLASSINFO("qx.always", "kind")
    Q_PROPERTY(report::BandKind kind MEMBER kind)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(QString visibleWhen MEMBER visibleWhen)
    Q_PROPERTY(report::Direction direction MEMBER direction)
    Q_PROPERTY(bool stretch MEMBER stretch)
    Q_PROPERTY(bool startNewPage MEMBER startNewPage)
    Q_PROPERTY(QString dataSet MEMBER dataSet)
    Q_PROPERTY(int rowCount MEMBER rowCount)
    Q_PROPERTY(QString masterFields MEMBER masterFields)
    Q_PROPERTY(QString detailFields MEMBER detailFields)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(bool reprintOnNewPage MEMBER reprintOnNewPage)
    Q_PROPERTY(bool printOnFirstPage MEMBER printOnFirstPage)
    Q_PROPERTY(bool printOnLastPage MEMBER printOnLastPage)
    Q_PROPERTY(bool locked MEMBER locked)
public:
    Q_INVOKABLE explicit Band(QObject* parent = nullptr) : ReportObject(parent) {}
    QString ElementName() const override { return QStringLiteral("band"); }
    bool CanHold(const ReportObject* child) const override;

    bool IsDataBand() const { return kind == BandKind::MasterData || kind == BandKind::DetailData; }
    QList<VisualObject*> Objects() const { return ChildrenOf<VisualObject>(); }
    QList<Band*> Bands() const { return ChildrenOf<Band>(); }
    QList<Band*> BandsOfKind(BandKind k) const;
    Band* ParentBand() const { return qobject_cast<Band*>(parent()); }

    BandKind kind = BandKind::MasterData;
    double height = 10;
    bool visible = true;
    QString visibleWhen;
    Direction direction = Direction::Inherit;
    bool stretch = true;             // grows to hold objects that grew
    bool startNewPage = false;
    QString dataSet;                 // data bands: the data set named in the report
    int rowCount = 1;                // data bands without a data set: how many times
    QString masterFields;            // detail bands over a supplied data set: "F1;F2" of
    QString detailFields;            //   the master row equal to these fields of the detail
    QString condition;               // group header: the expression rows are grouped by
    bool reprintOnNewPage = false;   // header and group header: again on each new page
    bool printOnFirstPage = true;    // page header
    bool printOnLastPage = true;     // page footer
    bool locked = false;             // the designer leaves it as it is
};

class Page : public ReportObject {
    Q_OBJECT
    Q_PROPERTY(double paperWidth MEMBER paperWidth)
    Q_PROPERTY(double paperHeight MEMBER paperHeight)
    Q_PROPERTY(report::Orientation orientation MEMBER orientation)
    Q_PROPERTY(double leftMargin MEMBER leftMargin)
    Q_PROPERTY(double topMargin MEMBER topMargin)
    Q_PROPERTY(double rightMargin MEMBER rightMargin)
    Q_PROPERTY(double bottomMargin MEMBER bottomMargin)
    Q_PROPERTY(bool rightToLeft MEMBER rightToLeft)
public:
    Q_INVOKABLE explicit Page(QObject* parent = nullptr) : ReportObject(parent) {}
    QString ElementName() const override { return QStringLiteral("page"); }
    bool CanHold(const ReportObject* child) const override;

    // The printed size: the paper turned by the orientation.
    double Width() const;
    double Height() const;
    double ContentWidth() const { return Width() - leftMargin - rightMargin; }
    QList<Band*> Bands() const { return ChildrenOf<Band>(); }

    double paperWidth = 210, paperHeight = 297;   // A4, given upright
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    bool rightToLeft = true;
};

// The page an object is on (the object itself when it is a page); nullptr off any page.
Page* PageOf(const ReportObject* object);

// A name with an expression: a data set's parameter (its value unless the program sets
// one: a variable, a master row's field) or a report variable (its default value; the
// program's value, when set, takes its place).
class ExpressionDef : public ReportObject {
    Q_OBJECT
    Q_PROPERTY(QString expression MEMBER expression)
public:
    using ReportObject::ReportObject;
    QString expression;
};

class ParamDef : public ExpressionDef {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ParamDef(QObject* parent = nullptr) : ExpressionDef(parent) {}
    QString ElementName() const override { return QStringLiteral("param"); }
};

class VariableDef : public ExpressionDef {
    Q_OBJECT
public:
    Q_INVOKABLE explicit VariableDef(QObject* parent = nullptr) : ExpressionDef(parent) {}
    QString ElementName() const override { return QStringLiteral("variable"); }
};

// A data set the template runs itself: SQL with :Name parameters and &Name macros.
class DataSetDef : public ReportObject {
    Q_OBJECT
    Q_PROPERTY(QString sql MEMBER sql)
public:
    Q_INVOKABLE explicit DataSetDef(QObject* parent = nullptr) : ReportObject(parent) {}
    QString ElementName() const override { return QStringLiteral("dataSet"); }
    bool CanHold(const ReportObject* child) const override { return qobject_cast<const ParamDef*>(child); }
    ParamDef* FindParam(const QString& name) const;

    QString sql;
};

class Template : public ReportObject {
    Q_OBJECT
    Q_PROPERTY(QString description MEMBER description)
public:
    Q_INVOKABLE explicit Template(QObject* parent = nullptr) : ReportObject(parent) {}
    QString ElementName() const override { return QStringLiteral("report"); }
    bool CanHold(const ReportObject* child) const override;

    QList<Page*> Pages() const { return ChildrenOf<Page>(); }
    QList<DataSetDef*> DataSets() const { return ChildrenOf<DataSetDef>(); }
    QList<VariableDef*> Variables() const { return ChildrenOf<VariableDef>(); }

    // Any object of the report by name, without case; nullptr when none.
    ReportObject* Find(const QString& name) const;
    // The first object of the kind with the name: a data set's parameter never hides a text
    // object of the same name (a query's "AzDate" and the memo "AzDate").
    template <class T>
    T* FindObject(const QString& name) const
    {
        if (name.isEmpty())
            return nullptr;
        for (ReportObject* o : AllObjects())
            if (auto* t = qobject_cast<T*>(o); t && o->Name().compare(name, Qt::CaseInsensitive) == 0)
                return t;
        return nullptr;
    }
    DataSetDef* FindDataSet(const QString& name) const;
    VariableDef* FindVariable(const QString& name) const;
    // Every object of the report, depth first, in order.
    QList<ReportObject*> AllObjects() const;
    // prefix + the smallest number not yet used ("Memo12").
    QString UniqueName(const QString& prefix) const;

    // Adds an object under `parent` (which must be able to hold it) with the given name,
    // or a unique one made from the prefix. Raises report::Error on a taken name or a
    // wrong place.
    template <class T>
    T* Add(ReportObject* parent, const QString& name = {})
    {
        auto* o = new T;
        place(o, parent, name);
        return o;
    }
    Band* AddBand(ReportObject* parent, BandKind kind, const QString& name = {});
    // Removes and deletes an object with everything it holds.
    void Remove(ReportObject* object);
    void Clear();

    QString description;

private:
    void place(ReportObject* o, ReportObject* parent, const QString& name);
};

// The element names of a template file and the objects they make.
ReportObject* CreateObject(const QString& elementName);

} // namespace report
