#pragma once
// The label sheet's pieces that every label print shares (the label print dialog
// TFLabelRun, the barcode label screens of goods/labels): a layout is a row of LabelPrint
// (the sheet, the label's size and gaps, the columns, the fonts), a run is this session's
// rows of TmpPrintLabel, and the sheet is the template "LabelPrint" laid out by the layout.
//
//   TLabelModel m;
//   if (ReadLabelModel(conn, rowId, m)) { ReplaceLabelRun(conn, "SELECT …", {…}); …; SetLabelSheet(r, m, &choices); }

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class DataSet;
}
namespace report {
class Report;
}

// A label sheet layout (a row of LabelPrint) as the label-model editor edits it. Null
// fonts and sizes are empty texts.
struct TLabelModel {
    int Row_Id = 0;
    QString L_Name;
    int L_WPage = 0, L_HPage = 0, L_Witdh = 0, L_Height = 0, L_FLeft = 0, L_FTop = 0, L_ColumnGap = 0, L_RowGap = 0,
        L_ColumnNo = 0;
    QString L_KNFont, L_KNSize, L_DecTFont, L_DecBFont, L_DecTSize, L_DecBSize;
};

// The label report's rows for a sheet of so many columns, from this session's rows of
// TmpPrintLabel (program text only).
QString LabelRowsSql(int columns);
// Fills the label report's layout from a label model: the sheet, the margins, and one
// copy of the label's objects (those of the band "MasterData1") per column.
void ApplyLabelModel(report::Report& report, const TLabelModel& model);

// The layout as the current row of a dataset of LabelPrint's columns shows it.
TLabelModel LabelModelOf(const db::DataSet& row);
// The layout row Row_Id of LabelPrint; false when there is none.
bool ReadLabelModel(db::Connection& c, int rowId, TLabelModel& model);
// A layout's change: every column of its row, unless another layout has its name (in the
// comparison form), which shows "نام وارد شده تکراري مي باشد" and writes nothing (false);
// otherwise "اصلاح با موفقيت انجام شد" (true). A database error is raised.
bool ChangeLabelModel(db::Connection& c, const TLabelModel& model);
// Replaces this session's label run in TmpPrintLabel, in one transaction, by the rows the
// statement yields (program text with $n parameters, giving goods code, printed code and
// number of labels); the rows of sessions that ended go too, another session's run stays.
void ReplaceLabelRun(db::Connection& c, const QString& select, const QVariantList& args = {});
// The display choices of a label print that does not come from a saved pattern.
struct TLabelChoices {
    bool name = true;                 // the goods name and price
    bool top = false, bottom = false; // the descriptions above and below
    QString topText, bottomText;
};
// Sets the label template's variables and lays its sheet out by the layout: Model (the
// layout's Row_Id) and Olgo: "-100" with `choices`, which set KName_V, TopDesc_V with the
// text of MTopDesc and ButDesc_V with that of MBDesc; without them the saved pattern's
// Row_Id, whose choices and texts the template reads from H_PatternLabel.
void SetLabelSheet(report::Report& r, const TLabelModel& layout, const TLabelChoices* choices, int pattern = 0);
// The company's label code (dbo.WhichKalaCode(): "AC" and "BC" the barcode, "UC" the user
// code, "FC" the technical code) as the goods field that holds it.
QString LabelCodeField(const QString& which);
QString LabelCodeField(db::Connection& c);

