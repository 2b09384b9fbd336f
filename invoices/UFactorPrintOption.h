#pragma once
// The print options of an invoice's issue and print (caption "تنظيمات چاپ فاکتور"): the
// letterhead, the party's balance under the invoice, the goods' barcode labels (offered on
// a purchase only), what is printed (the invoice, its warehouse document, or both) and the
// copies. The boxes start from the user's remembered values (group "DefPrintFactor" of the
// per-user settings: "Print_PHeader", "Print_PMandeh", "Print_PBarcode", "Print_PKind" as
// "Factor", "Ghabz" or "Both", "Print_PNu"); OK remembers them again.

#include "core/UBaseForm.h"
#include "core/URecord.h"

#include <optional>

class QCheckBox;
class QSpinBox;
namespace ui {
class RadioGroup;
}

class TFFactorPrintOption : public TEditDialog {
    Q_OBJECT
public:
    TFFactorPrintOption(QWidget* owner, bool purchase);

    QCheckBox* CHK_PrintHeader;     // "سربرگ فاکتور چاپ شود"
    QCheckBox* CHK_Print_Summery;   // "مانده حساب پايين فاکتور چاپ شود"
    QCheckBox* CHK_BarcodePrint;    // " بارکد کالاهاي فاکتور به تعداد خريد چاپ شود" (a purchase's)
    ui::RadioGroup* RG_PrintKind;   // "  نوع چاپ  ": "Factor", "Ghabz", "Both"
    QSpinBox* Ed_PrintNu;           // "تعداد چاپ هر يک از موارد فوق :" (1 to 100)
};

// The remembered values as the dialog's record (missing ones as a first use sees them:
// letterhead and balance on, no labels, the invoice alone, one copy; a count not above 0
// as 1), and writing them back.
TRecord RememberedFactorPrintOption();
void RememberFactorPrintOption(const TRecord& r);
// The dialog on the remembered values; on OK they are remembered and given back.
std::optional<TRecord> AskFactorPrintOption(QWidget* owner, bool purchase);
