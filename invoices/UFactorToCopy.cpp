/*
 * Asks for the kind and number of an issued invoice and hands both back as a TFactorToCopy.
 * AskFactorToCopy fills a record with starting values, lets a local dialog edit it and builds the
 * result from that same record. The keys "Kind" and "Number" join the two halves, so the names
 * given to the dialog's rows must stay equal to those in the record.
 */
#include "invoices/UFactorToCopy.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kMsgFactorNumber = QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد ");

class TFFactorToCopy : public TEditDialog {
public:
    explicit TFFactorToCopy(QWidget* owner) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FFactorToCopy"));
        setWindowTitle(QStringLiteral("انتخاب شماره فاکتور"));
        ui::FitTitle(*this);
        Rg_Kind = WideRow(QStringLiteral("Kind"),
                          ui::Named(new ui::RadioGroup(QStringLiteral("    نوع فاكتور             "),
                                                       {QStringLiteral("خريد"), QStringLiteral("برگشت از خريد"),
                                                        QStringLiteral("برگشت از فروش"), QStringLiteral("فروش")},
                                                       this),
                                    "Rg_Kind"),
                          TFieldKind::Choice);
        // Values pair with buttons by position, so this list keeps the order of the captions
        // above: the second button stands for PurchaseReturn, the fourth for Sale.
        Rg_Kind->SetValues({int(TInvoiceKind::Purchase), int(TInvoiceKind::PurchaseReturn), int(TInvoiceKind::SaleReturn),
                            int(TInvoiceKind::Sale)});
        NuFactor = Row(QStringLiteral("شماره فاكتور :"), QStringLiteral("Number"), ui::Named(new ui::DigitEdit(this), "NuFactor"),
                       TFieldKind::Text);
        Require(NuFactor, kMsgFactorNumber);
        int i = 0;
        // The names follow the button order too, since i counts up with them: "Rz_Kh" goes to
        // button 0, "Rz_Fo" to button 3.
        for (const char* name : {"Rz_Kh", "Rz_BKh", "Rz_BFo", "Rz_Fo"}) {
            QRadioButton* r = ui::Named(Rg_Kind->Button(i++), name);
            ui::OnEnterKey(r, [this, r] {
                r->setChecked(true);
                NuFactor->setFocus();
            });
        }
        ui::OnEnterKey(NuFactor, [this] { Confirm(); });
        ui::OnEnterKey(B_Ok, [this] { Confirm(); });
        ui::OnEnterKey(B_Cancel, [this] { Leave(); });
        B_Cancel->setText(QStringLiteral("انصراف"));
        // Esc closes without asking, as "abort".
        AskOnEscape([] { return false; });
        SetFirstBox(NuFactor);
    }
    ui::RadioGroup* Rg_Kind;
    ui::DigitEdit* NuFactor;
};

} // namespace

std::optional<TFactorToCopy> AskFactorToCopy(QWidget* owner)
{
    TFFactorToCopy f(owner);
    // Purchase is preselected and the number starts empty, so a number has to be typed each time.
    TRecord r{{QStringLiteral("Kind"), int(TInvoiceKind::Purchase)}, {QStringLiteral("Number"), QString()}};
    if (!f.Edit(r))
        return std::nullopt;
    return TFactorToCopy{r.Value(u"Number").toString().trimmed(), TInvoiceKind(r.Value(u"Kind").toInt())};
}
