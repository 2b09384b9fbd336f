/*
 * Asks for two print settings in a small dialog and hands the ticks back through the caller's bool
 * references. They travel as a record whose field names, Header and Raas, tie each value to its
 * tick box, so the names must stay the same on both sides.
 */
#include "treasury/UResidPrintOptions.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class TFResidPrintOptions : public TEditDialog {
public:
    explicit TFResidPrintOptions(QWidget* owner) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FResidPrintOptions"));
        setWindowTitle(QStringLiteral("تنظيمات چاپ رسيد وجه"));
        Ch_RChapHeader = WideRow(QStringLiteral("Header"), ui::Named(new QCheckBox(QStringLiteral("سربرگ رسيد وجه چاپ شود"), this),
                                                                    "Ch_RChapHeader"),
                                 TFieldKind::Boolean);
        Ch_RChapRaas = WideRow(QStringLiteral("Raas"), ui::Named(new QCheckBox(QStringLiteral("راس گيري چک ها چاپ شود"), this),
                                                                "Ch_RChapRaas"),
                               TFieldKind::Boolean);
        B_Ok->setText(QStringLiteral("صدور و چاپ  Ctrl+S"));
        // The OK button is the first stop, so the settings can be accepted as they stand without
        // visiting the boxes.
        SetFirstBox(B_Ok);
    }
    QCheckBox *Ch_RChapHeader, *Ch_RChapRaas;
};

} // namespace

bool EditResidPrintOptions(QWidget* owner, bool& header, bool& raas)
{
    TFResidPrintOptions f(owner);
    TRecord r{{QStringLiteral("Header"), header}, {QStringLiteral("Raas"), raas}};
    if (!f.Edit(r))
        return false;
    // Reached only after an accepted dialog: a cancelled one leaves both references as the caller
    // passed them.
    header = r.Value(u"Header").toBool();
    raas = r.Value(u"Raas").toBool();
    return true;
}
