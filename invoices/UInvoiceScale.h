#pragma once
// A label scale's barcode scanned into a goods-line entry of a temporary invoice (the
// invoice form and the edit form's correction; the layout and its parts are
// core/UScaleBarcode's). The code part is looked up as a goods' scale key (K_CodeFani) in
// the entry's goods list: found, the same goods of the warehouse again grows its line by
// the weight (by 1 without one) at the line's own price, else a new line at the barcode's
// price, the party's group price or the goods' wholesale price (none of them: "براي کالاي
// وزني مور نظر قيمت تعيين نشده است"); not found, the code part is entered as an ordinary
// code.
//
//   Entry->beforeLookup = [this](const QString& t) { return EnterScaleBarcode(scaleContext(), t); };

#include <QDate>
#include <QString>
#include <functional>

class QLineEdit;
class TGoodsLineEntry;
namespace db {
class DataSet;
}

struct TScaleLineContext {
    QString who;                        // the form, for the error log
    int tmpId = 0;                      // the temporary invoice
    TGoodsLineEntry* entry = nullptr;   // writes go through its list and its linesChanged
    db::DataSet* goods = nullptr;       // the entry's goods list (K_CodeFani, L_P_Omdeh)
    QLineEdit* box = nullptr;           // the entry's search box
    QString partyCode;                  // the party of record, for its group price
    int groupId = 0;
    bool autoTax = false;               // tax and duty computed when the barcode has no tax
    QDate date;                         // the invoice's, for the profit
};

// True when the text was a scale barcode and was dealt with (a line written, or its message
// shown); false: the text is an ordinary code.
bool EnterScaleBarcode(const TScaleLineContext& c, const QString& text);
