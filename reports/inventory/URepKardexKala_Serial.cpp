/*
 * Sets up the shared lot window for one serial number and describes how another screen opens it
 * ready filled. The labels in the header are the common state: a pick or the steps of
 * SerialKardexOpening fill them, and Criteria, PrintTemplate and InitWhenCalledfromForm read them.
 * The opening therefore has to write the labels before it calls InitWhenCalledfromForm.
 */
#include "reports/inventory/URepKardexKala_Serial.h"

#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFRepKardexKala_Serial::TFRepKardexKala_Serial(QWidget* owner)
    : TKardexLotForm(owner, {.form = QStringLiteral("FRepKardexKala_Serial"),
                             .title = QStringLiteral("کاردکس سريال کالا"),
                             .table = QStringLiteral("RepKardexKala_Serial"),
                             .exportName = QStringLiteral("گزارش کاردکس کالا"),
                             .pickKind = TShowFormType::Kala_Serial,
                             .goodsPage = QStringLiteral("KALA_Serial"),
                             .lotLabels = {{QStringLiteral("شماره سريال :"), "Lb_SerialNu"},
                                           {QStringLiteral("تاريخ شروع گارانتي :"), "Lb_Bwar"},
                                           {QStringLiteral("تاريخ پايان گارانتي :"), "Lb_EWar"}},
                             .lotLabel = "Lb_SerialNu",
                             .values = [](const TGoodsTreeResult& r) {
                                 // The warranty dates go to the labels as they come, unlike the
                                 // batch window's dates, which pass through KardexBatchDate.
                                 const SKalaSerialValue& v = r.KalaSerial;
                                 return QStringList{v.A_code, v.A_Name, v.K_code, v.K_Name, v.SerialNO, v.BWarDate, v.EWarDate};
                             }})
{
    setMinimumSize(800, 600);
}

// Run by name as a step of SerialKardexOpening, so renaming it means changing the string there
// too.
void TFRepKardexKala_Serial::InitWhenCalledfromForm()
{
    // Read once, so both ends of the period come from the same day. The three months are counted
    // on the Gregorian date before conversion: from 31 May 2023 the start is 28 February 2023, as
    // addMonths falls back to the last day of a shorter month.
    const QDate today = sys::Clock::Today();
    if (!IsValidFarsiDate(Head.period.from->text().trimmed()))
        Head.period.from->SetDate(DateToFarsiStr(today.addMonths(-3)));
    // The end is replaced even when the box holds a valid date; the start is kept if valid.
    Head.period.to->SetDate(DateToFarsiStr(today));
    // Set ahead of the test below, so the mark is also there when a missing code prevents the
    // computation.
    TEST_MOD = true;
    if (!Head.Text("L_CODE_KALA_K").isEmpty() && !Head.Text("L_CODE_ANBAR_K").isEmpty())
        Compute();
    Head.period.from->setFocus();
}

TKardexCriteria TFRepKardexKala_Serial::Criteria() const
{
    return {.kind = TKardexKind::Serial, .aCode = Head.Text("L_CODE_ANBAR_K"), .kCode = Head.Text("L_CODE_KALA_K"),
            .serial = Head.Text("Lb_SerialNu")};
}

TKardexTemplate TFRepKardexKala_Serial::PrintTemplate() const
{
    const QString az = Head.period.from->text().trimmed(), ta = Head.period.to->text().trimmed();
    TKardexTemplate t{.group = QStringLiteral("RepKardex_Serial"), .query = QStringLiteral("SKardex")};
    t.params = {{QStringLiteral("ACode"), Head.Text("L_CODE_ANBAR_K")},
                {QStringLiteral("KCode"), Head.Text("L_CODE_KALA_K")},
                {QStringLiteral("SerialNu"), Head.Label("Lb_SerialNu")->text()},
                {QStringLiteral("AzDate"), KardexDateParam(az)},
                {QStringLiteral("taDate"), KardexDateParam(ta)}};
    t.AddPeriodTexts(az, ta, QStringLiteral("azDate"));
    // Read from the label in the same way as the parameter SerialNu, so the text and the query
    // agree.
    t.texts.append({QStringLiteral("SerialNo"), Head.Label("Lb_SerialNu")->text()});
    t.texts.append({QStringLiteral("NKala"), Head.Label("L_NAME_KALA_K")->text()});
    t.texts.append({QStringLiteral("NAnbar"), Head.Label("L_NAME_ANBAR_K")->text()});
    return t;
}

TActionDef SerialKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                               const QString& serial, const QString& bWar, const QString& eWar)
{
    TActionDef def;
    def.name = QStringLiteral("SerialKardexOfRow");
    def.formClass = QStringLiteral("TFRepKardexKala_Serial");
    // An ordinary window over the main window, modal to it, freed when it closes.
    def.kind = TOpenKind::NonModal;
    // No placement here, because the last step centres the window.
    def.placement = TPlacement::None;
    def.finish = [](QWidget* w) { w->setWindowModality(Qt::ApplicationModal); };
    def.find = TFindKind::Replace;
    // Builds a step that writes one label; the value is trimmed, so padded database codes arrive
    // without blanks.
    auto text = [](const char* label, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = QString::fromLatin1(label), .value = value.trimmed()};
    };
    // The order counts: InitWhenCalledfromForm computes when it finds the goods and warehouse
    // codes in their labels, so with the call placed before the texts it would find them empty and
    // compute nothing.
    def.steps = {text("L_CODE_ANBAR_K", aCode), text("L_NAME_ANBAR_K", aName), text("L_CODE_KALA_K", kCode),
                 text("L_NAME_KALA_K", kName), text("Lb_SerialNu", serial), text("Lb_Bwar", bWar), text("Lb_EWar", eWar),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("InitWhenCalledfromForm")},
                 {.kind = TScreenStep::CentreOnMainWindow}};
    return def;
}
