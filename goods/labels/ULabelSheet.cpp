// The label sheet's pieces that every label print shares: the layout (a row of LabelPrint),
// the session's run of labels in TmpPrintLabel, and the sheet laid out by the layout.

#include "goods/labels/ULabelSheet.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"

#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"

#include <QMetaProperty>

namespace {

const QString kMsgModelNameTaken = QStringLiteral("نام وارد شده تکراري مي باشد");
// The band that holds one label, and the prefix of the first label's fields in it.
const QString kLabelBand = QStringLiteral("MasterData1");
const QString kLabelData = QStringLiteral("LabelData");
// Both LabelRowsSql and ApplyLabelModel limit the columns by this number, so the copies in the
// band never name a column the query lacks.
constexpr int kMaxLabelColumns = 12;

// Reads through a float and cuts the fraction, so 50.8 becomes 50.
int wholeNumber(const db::DataSet& ds, const char16_t* field) { return int(ds.FieldByName(field).AsFloat()); }

// Null reads as an empty text, which applyFont takes as "keep the template's font".
QString fieldText(const db::DataSet& ds, const char16_t* field)
{
    const db::Field& f = ds.FieldByName(field);
    return f.IsNull() ? QString() : f.AsString();
}

template <class T>
report::VisualObject* cloneAs(report::Template& t, report::VisualObject* source, report::Band* band, const QString& name)
{
    // A source that is not a T gives null, which lets cloneObject try the next type.
    auto* s = qobject_cast<T*>(source);
    if (!s)
        return nullptr;
    T* c = t.template Add<T>(band, name);
    // Copies through Qt's property list, so only members declared as writable properties reach the
    // copy. The object name is left out because the copy has its own, given to Add.
    const QMetaObject* mo = s->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (qstrcmp(p.name(), "objectName") != 0 && p.isWritable())
            p.write(c, p.read(s));
    }
    return c;
}

report::VisualObject* cloneObject(report::Template& t, report::VisualObject* source, report::Band* band,
                                  const QString& name)
{
    if (auto* c = cloneAs<report::TextObject>(t, source, band, name))
        return c;
    if (auto* c = cloneAs<report::BarcodeObject>(t, source, band, name))
        return c;
    if (auto* c = cloneAs<report::ShapeObject>(t, source, band, name))
        return c;
    if (auto* c = cloneAs<report::LineObject>(t, source, band, name))
        return c;
    // The last type tried: an object of none of the five kinds yields null, and ApplyLabelModel
    // then leaves it out of the further columns.
    return cloneAs<report::PictureObject>(t, source, band, name);
}

// Changes only what the layout states: a blank family, or a size that is empty, zero or not a
// number, leaves the template's setting, and a missing text object is passed over.
void applyFont(report::Template& t, const QString& name, const QString& family, const QString& size)
{
    auto* m = t.FindObject<report::TextObject>(name);
    if (!m)
        return;
    if (!family.trimmed().isEmpty())
        m->fontFamily = family.trimmed();
    if (size.toInt() > 0)
        m->fontSize = size.toInt();
}

} // namespace

// ---------------------------------------------------------------------------------------
// The sheet's rows: one row per printed row of labels, each label's fields in the columns
// C<n>_Code, C<n>_Barcode, C<n>_Name, C<n>_Price and C<n>_Ean (1 when the code is an EAN-13
// number, drawn as such; else 0 and Code 128) (n from 1 to the model's columns), from the
// session's own rows of TmpPrintLabel, each repeated L_Num times.

QString LabelRowsSql(int columns)
{
    // The lower bound also keeps the divisor in the SQL from being zero.
    columns = qBound(1, columns, kMaxLabelColumns);
    QString cols;
    for (int c = 1; c <= columns; ++c) {
        // Picks the label for column c by the remainder of its number. With 3 columns and c = 2
        // the test is l.i % 3 = 1, which takes labels 1, 4, 7 and so on, counted from 0.
        const QString when = QStringLiteral("CASE WHEN l.i % %1 = %2 THEN ").arg(columns).arg(c - 1);
        // Each group holds at most one label per column and the CASE gives null for the others, so
        // max simply returns that label's value. Columns left over in the last row stay null.
        cols += QStringLiteral(",\n  max(%1l.L_KCode END) AS C%2_Code, max(%1l.L_Barcode END) AS C%2_Barcode,"
                               " max(%1l.K_Name1 END) AS C%2_Name, max(%1l.K_PrFo END) AS C%2_Price,"
                               " max(%1l.Ean END) AS C%2_Ean")
                    .arg(when)
                    .arg(c);
    }
    // Labels are numbered from 0 after each stored row is repeated. A count of 5 on 3 columns
    // gives row 0 with labels 0 to 2 and row 1 with 3 and 4. A count of zero or null still prints
    // one label, and a code missing from KalaId keeps its label without name or price. The query
    // must run on the connection that filled the rows, since they are found by its backend pid.
    return QStringLiteral("WITH l AS (\n"
                          "  SELECT row_number() OVER (ORDER BY t.RowID, n.r) - 1 AS i, t.L_KCode, t.L_Barcode, k.K_Name1, k.K_PrFo,\n"
                          "         dbo.IsEan13(t.L_Barcode)::int AS Ean\n"
                          "  FROM dbo.TmpPrintLabel t\n"
                          "  LEFT JOIN dbo.KalaId k ON k.K_Code = t.L_KCode\n"
                          "  CROSS JOIN LATERAL generate_series(1, greatest(t.L_Num, 1)) AS n(r)\n"
                          "  WHERE t.L_Session = pg_backend_pid())\n"
                          "SELECT l.i / %1 AS LRow%2\n"
                          "FROM l GROUP BY l.i / %1 ORDER BY 1")
        .arg(columns)
        .arg(cols);
}

void ApplyLabelModel(report::Report& report, const TLabelModel& model)
{
    report::Template& t = report.Model();
    auto* band = t.FindObject<report::Band>(kLabelBand);
    // A template without the label band is left as designed; its dataset and page are not touched
    // either.
    if (!band)
        return;
    const int columns = qBound(1, model.L_ColumnNo, kMaxLabelColumns);
    report.SetDataSetSQL(kLabelData, LabelRowsSql(columns));

    if (report::Page* page = qobject_cast<report::Page*>(band->ParentObject())) {
        // A paper size of zero in the layout keeps the template's, while the margins are always
        // set and a negative one counts as 0.
        if (model.L_WPage > 0)
            page->paperWidth = model.L_WPage;
        if (model.L_HPage > 0)
            page->paperHeight = model.L_HPage;
        page->orientation = report::Orientation::Portrait;
        page->leftMargin = qMax(0, model.L_FLeft);
        page->topMargin = qMax(0, model.L_FTop);
        page->rightMargin = 0;
        page->bottomMargin = 0;
    }
    applyFont(t, QStringLiteral("MKName"), model.L_KNFont, model.L_KNSize);
    applyFont(t, QStringLiteral("MTopDesc"), model.L_DecTFont, model.L_DecTSize);
    applyFont(t, QStringLiteral("MBDesc"), model.L_DecBFont, model.L_DecBSize);

    // The designed label: the band's objects, scaled to the model's label size.
    const QList<report::VisualObject*> cell = band->Objects();
    // The design width is the right edge of the furthest object, so empty band space beyond it
    // does not count.
    double designWidth = 0;
    for (const report::VisualObject* o : cell)
        designWidth = qMax(designWidth, o->left + o->width);
    const double width = model.L_Witdh > 0 ? model.L_Witdh : designWidth;
    const double height = model.L_Height > 0 ? model.L_Height : band->height;
    // With a design 200 wide and a label width of 100 the factor is 0.5, and an object at 40 with
    // width 60 moves to 20 with width 30. An empty or flat band keeps the factor 1, which avoids a
    // division by zero.
    const double sx = designWidth > 0 ? width / designWidth : 1;
    const double sy = band->height > 0 ? height / band->height : 1;
    for (report::VisualObject* o : cell)
        o->SetRect(o->left * sx, o->top * sy, o->width * sx, o->height * sy);
    // The row gap is added to the band after the scaling, so it separates the rows without
    // stretching the labels.
    band->height = height + qMax(0, model.L_RowGap);

    // One copy per further column; the first label is the rightmost, as the sheet is read.
    const double pitch = width + qMax(0, model.L_ColumnGap);
    // The loop walks cell, a list taken before any copy was added, so copies are not copied again.
    // With 3 columns and a pitch of 110, column 2 lands 110 to the right of the design and column
    // 3 on it.
    for (int c = 2; c <= columns; ++c) {
        const QString prefix = QStringLiteral("C%1_").arg(c);
        for (report::VisualObject* o : cell) {
            report::VisualObject* copy = cloneObject(t, o, band, o->Name() + QStringLiteral("_%1").arg(c));
            if (!copy)
                continue;
            // Points the copy at its own column, C1_Name becoming C2_Name. Text is rewritten only
            // where the object evaluates expressions, so fixed wording that happens to contain C1_
            // is kept.
            copy->visibleWhen.replace(QStringLiteral("C1_"), prefix, Qt::CaseInsensitive);
            if (auto* text = qobject_cast<report::TextObject*>(copy); text && text->expressions)
                text->text.replace(QStringLiteral("C1_"), prefix, Qt::CaseInsensitive);
            if (auto* bar = qobject_cast<report::BarcodeObject*>(copy))
                bar->text.replace(QStringLiteral("C1_"), prefix, Qt::CaseInsensitive);
            copy->left = o->left + (columns - c) * pitch;
        }
    }
    // The originals move last because the copies' places are worked out from their unmoved left
    // edges. With 3 columns and a pitch of 110 they shift by 220.
    for (report::VisualObject* o : cell)
        o->left += (columns - 1) * pitch;
}

// ---------------------------------------------------------------------------------------
// The pieces every label print shares.

TLabelModel LabelModelOf(const db::DataSet& d)
{
    // Reads the current row by field name, so the procedures LabelLayouts and LabelLayout must
    // both return all these columns.
    TLabelModel m;
    m.Row_Id = d.FieldByName(u"Row_Id").AsInteger();
    m.L_Name = d.FieldByName(u"L_Name").AsString();
    m.L_WPage = wholeNumber(d, u"L_WPage");
    m.L_HPage = wholeNumber(d, u"L_HPage");
    m.L_Witdh = wholeNumber(d, u"L_Witdh");
    m.L_Height = wholeNumber(d, u"L_Height");
    m.L_FLeft = wholeNumber(d, u"L_FLeft");
    m.L_FTop = wholeNumber(d, u"L_FTop");
    m.L_ColumnGap = wholeNumber(d, u"L_ColumnGap");
    m.L_RowGap = wholeNumber(d, u"L_RowGap");
    m.L_ColumnNo = wholeNumber(d, u"L_ColumnNo");
    m.L_KNFont = fieldText(d, u"L_KNFont");
    m.L_KNSize = fieldText(d, u"L_KNSize");
    m.L_DecTFont = fieldText(d, u"L_DecTFont");
    m.L_DecBFont = fieldText(d, u"L_DecBFont");
    m.L_DecTSize = fieldText(d, u"L_DecTSize");
    m.L_DecBSize = fieldText(d, u"L_DecBSize");
    return m;
}

bool ReadLabelModel(db::Connection& c, int rowId, TLabelModel& model)
{
    db::StoredProc q(&c);
    q.SetStoredProcName(QStringLiteral("LabelLayout"));
    BindParams(q, {{"Row_Id", rowId}});
    q.Open();
    // When the row is not found the caller's model stays unchanged.
    if (q.IsEmpty())
        return false;
    model = LabelModelOf(q);
    return true;
}

bool ChangeLabelModel(db::Connection& c, const TLabelModel& m)
{
    const QString name = m.L_Name.trimmed();  // the name as it is stored
    const bool taken = FunctionValue(c, QStringLiteral("LabelLayoutNameTaken"), {{"Name", name}, {"Row_Id", m.Row_Id}}).toBool();
    // A taken name ends here with nothing written, and the false tells the caller not to refresh
    // its list.
    if (taken) {
        ShowMsg(kMsgModelNameTaken);
        return false;
    }
    // Font sizes are held as text but stored as numbers: an empty one becomes 0, which applyFont
    // later ignores. The column count is stored as at least 1.
    c.Execute(QStringLiteral("UPDATE dbo.LabelPrint SET L_Name = $1, L_WPage = $2, L_HPage = $3, L_Witdh = $4, L_Height = $5, "
                             "L_FLeft = $6, L_FTop = $7, L_ColumnGap = $8, L_RowGap = $9, L_ColumnNo = $10, L_KNFont = $11, "
                             "L_KNSize = $12, L_DecTFont = $13, L_DecBFont = $14, L_DecTSize = $15, L_DecBSize = $16 "
                             "WHERE Row_Id = $17::integer"),
              {name, m.L_WPage, m.L_HPage, m.L_Witdh, m.L_Height, m.L_FLeft, m.L_FTop, m.L_ColumnGap, m.L_RowGap,
               qMax(1, m.L_ColumnNo), m.L_KNFont.trimmed(), m.L_KNSize.toInt(), m.L_DecTFont.trimmed(), m.L_DecBFont.trimmed(),
               m.L_DecTSize.toInt(), m.L_DecBSize.toInt(), m.Row_Id});
    ShowMsg(kMsgEditDone);
    return true;
}

void ReplaceLabelRun(db::Connection& c, const QString& select, const QVariantList& args)
{
    // Delete and insert share one transaction, so a failed insert does not commit the removal of
    // the old run. Rows of sessions no longer listed by the server are removed too.
    db::Transaction tx(c);
    c.Execute(QStringLiteral("DELETE FROM dbo.TmpPrintLabel WHERE L_Session = pg_backend_pid() "
                             "OR L_Session NOT IN (SELECT pid FROM pg_stat_activity)"));
    // The select must yield goods code, printed code and count in that order, with its values
    // passed in args. L_Session is not in the list, so the table itself has to fill it for
    // LabelRowsSql to find the rows.
    c.Execute(QStringLiteral("INSERT INTO dbo.TmpPrintLabel (L_KCode, L_Barcode, L_Num) ") + select, args);
    tx.Commit();
}

void SetLabelSheet(report::Report& r, const TLabelModel& layout, const TLabelChoices* choices, int pattern)
{
    r.SetVariable(QStringLiteral("Model"), layout.Row_Id);
    // Given choices, pattern is ignored and Olgo is fixed at -100; without them Olgo carries the
    // pattern and the visibility variables are not set.
    if (choices) {
        r.SetVariable(QStringLiteral("Olgo"), QStringLiteral("-100"));
        r.SetVariable(QStringLiteral("KName_V"), choices->name ? 1 : 0);
        r.SetVariable(QStringLiteral("TopDesc_V"), choices->top ? 1 : 0);
        r.SetVariable(QStringLiteral("ButDesc_V"), choices->bottom ? 1 : 0);
        if (choices->top)
            r.SetObjectText(QStringLiteral("MTopDesc"), choices->topText);
        if (choices->bottom)
            r.SetObjectText(QStringLiteral("MBDesc"), choices->bottomText);
    } else {
        r.SetVariable(QStringLiteral("Olgo"), QString::number(pattern));
    }
    // Laid out last, so the label's objects are copied after their texts have been set.
    ApplyLabelModel(r, layout);
}

QString LabelCodeField(const QString& which)
{
    // Case and surrounding spaces do not matter: " uc " gives K_CodeUser. Any other value, the
    // empty one included, falls back to Barcode.
    const QString w = which.trimmed().toUpper();
    if (w == u"UC")
        return QStringLiteral("K_CodeUser");
    if (w == u"FC")
        return QStringLiteral("K_CodeFani");
    return QStringLiteral("Barcode");
}

QString LabelCodeField(db::Connection& c)
{
    // The setting is asked from the database on each call, so a change takes effect at the next
    // print; a null answer becomes an empty text and gives Barcode.
    return LabelCodeField(FunctionValue(c, QStringLiteral("WhichKalaCode")).toString());
}
