#include "invoices/UFactorPrintOption.h"

#include "core/UMessages.h"
#include "core/USysUtils.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kKey = QStringLiteral("DefPrintFactor");

} // namespace

TFFactorPrintOption::TFFactorPrintOption(QWidget* owner, bool purchase) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FFactorPrintOption"));
    setWindowTitle(QStringLiteral("تنظيمات چاپ فاکتور"));
    CHK_PrintHeader = ui::Named(new QCheckBox(QStringLiteral("سربرگ فاکتور چاپ شود"), this), "CHK_PrintHeader");
    CHK_Print_Summery = ui::Named(new QCheckBox(QStringLiteral("مانده حساب پايين فاکتور چاپ شود"), this), "CHK_Print_Summery");
    CHK_BarcodePrint = ui::Named(new QCheckBox(QStringLiteral(" بارکد کالاهاي فاکتور به تعداد خريد چاپ شود"), this),
                                 "CHK_BarcodePrint");
    RG_PrintKind = ui::Named(new ui::RadioGroup(QStringLiteral("  نوع چاپ  "),
                                                {QStringLiteral("اصل فاکتور چاپ شود"),
                                                 QStringLiteral("قبض انبار مربوط به فاکتور چاپ شود"),
                                                 QStringLiteral("اصل فاکتور به همراه قبض انبار مربوطه چاپ شود")},
                                                this),
                             "RG_PrintKind");
    RG_PrintKind->SetValues({QStringLiteral("Factor"), QStringLiteral("Ghabz"), QStringLiteral("Both")});
    Ed_PrintNu = ui::Named(new QSpinBox(this), "Ed_PrintNu");
    Ed_PrintNu->setRange(1, 100);
    WideRow(QStringLiteral("Print_PHeader"), CHK_PrintHeader, TFieldKind::Boolean);
    WideRow(QStringLiteral("Print_PMandeh"), CHK_Print_Summery, TFieldKind::Boolean);
    WideRow(QStringLiteral("Print_PBarcode"), CHK_BarcodePrint, TFieldKind::Boolean);
    WideRow(QStringLiteral("Print_PKind"), RG_PrintKind, TFieldKind::Choice);
    Row(QStringLiteral("تعداد چاپ هر يک از موارد فوق :"), QStringLiteral("Print_PNu"), Ed_PrintNu, TFieldKind::Integer);
    CHK_BarcodePrint->setVisible(purchase);
    B_Ok->setText(QStringLiteral("صدور و چاپ  Ctrl+S"));
    SetFirstBox(Ed_PrintNu);
}

TRecord RememberedFactorPrintOption()
{
    QVariant header = true, mandeh = true, barcode = false, kind = QStringLiteral("Factor"), nu = 1;
    ReadAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PHeader"), header);
    ReadAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PMandeh"), mandeh);
    ReadAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PBarcode"), barcode);
    ReadAppRegSubValue(kKey, rkText, QStringLiteral("Print_PKind"), kind);
    ReadAppRegSubValue(kKey, rkInteger, QStringLiteral("Print_PNu"), nu);
    const QString k = kind.toString();
    TRecord r;
    r.Set(QStringLiteral("Print_PHeader"), header.toBool());
    r.Set(QStringLiteral("Print_PMandeh"), mandeh.toBool());
    r.Set(QStringLiteral("Print_PBarcode"), barcode.toBool());
    r.Set(QStringLiteral("Print_PKind"), k == u"Ghabz" || k == u"Both" ? k : QStringLiteral("Factor"));
    r.Set(QStringLiteral("Print_PNu"), qBound(1, nu.toInt() > 0 ? nu.toInt() : 1, 100));
    return r;
}

void RememberFactorPrintOption(const TRecord& r)
{
    TryRegistryWrite(QStringLiteral("FFactorPrintOption"), {}, [&] {
        WriteAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PHeader"), r.Value(u"Print_PHeader"));
        WriteAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PMandeh"), r.Value(u"Print_PMandeh"));
        WriteAppRegSubValue(kKey, rkBoolean, QStringLiteral("Print_PBarcode"), r.Value(u"Print_PBarcode"));
        WriteAppRegSubValue(kKey, rkText, QStringLiteral("Print_PKind"), r.Value(u"Print_PKind"));
        WriteAppRegSubValue(kKey, rkInteger, QStringLiteral("Print_PNu"), r.Value(u"Print_PNu"));
    });
}

std::optional<TRecord> AskFactorPrintOption(QWidget* owner, bool purchase)
{
    TFFactorPrintOption dlg(owner, purchase);
    TRecord r = RememberedFactorPrintOption();
    if (!dlg.Edit(r))
        return std::nullopt;
    RememberFactorPrintOption(r);
    return r;
}
