/*
 * Collects what a sale, a gift or a putting aside of an asset needs; nothing is written to the
 * database here. FormKind is fixed on construction and steers the rest: the texts taken from
 * kKinds, whether the price panel shows, which list the counter-party comes from and what Validate
 * demands. SetAsset fills the displayed asset values from outside, while ChooseCounterParty fills
 * Label5 and Label4, which Validate reads back to see whether a choice was made.
 */
#include "ledger/UAssetsAction.h"

#include "ledger/UAssets_NE.h"

#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The texts that differ by kind, held as UTF-8 bytes, so each use goes through QString::fromUtf8.
struct KindTexts {
    const char* title;
    const char* price;
    const char* button;
};
// Indexed directly by FormKind, so the rows must stay in the order sale, gift, put aside. The last
// row has empty price and button texts because P_Price is hidden for that kind.
const KindTexts kKinds[] = {
    {"ثبت مشخصات لازم جهت فروش دارايي", "بهاي فروش", "انتخاب خريدار"},
    {"ثبت مشخصات لازم جهت هديه دادن دارايي", "ارزش متعارف", "انتخاب هزينه هديه"},
    {"ثبت مشخصات لازم جهت كنار گذاري دارايي", "", ""},
};

QLabel* shown(QWidget* parent, const char* name, bool number = false)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(number ? 130 : 220);
    // AlignAbsolute keeps numbers on the left in a right-to-left layout, where Qt would otherwise
    // mirror AlignLeft.
    if (number)
        l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

} // namespace

// The kind is clamped before kKinds is indexed with it: 5 opens as putting aside and -1 as a sale
// instead of reading outside the table.
TFAssetsAction::TFAssetsAction(int formKind, QWidget* owner) : TEditDialog(owner), FormKind(qBound(0, formKind, 2))
{
    setObjectName(QStringLiteral("FAssetsAction"));
    setWindowTitle(QStringLiteral("عمليات بر روي دارايي"));
    const KindTexts& t = kKinds[FormKind];
    auto* root = new QVBoxLayout(this);
    Label1 = ui::Named(new QLabel(QString::fromUtf8(t.title), this), "Label1");
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    root->addWidget(Label1);

    auto* asset = new QGroupBox(QStringLiteral("مشخصات دارايي"), this);
    auto* af = new QFormLayout(asset);
    Label15 = shown(asset, "Label15");
    Label16 = shown(asset, "Label16");
    Label18 = shown(asset, "Label18", true);
    Label17 = shown(asset, "Label17", true);
    cxPriceKH = shown(asset, "cxPriceKH", true);
    CxArzeshDaftary = shown(asset, "CxArzeshDaftary", true);
    Cx_EstehlakAnbashte = shown(asset, "Cx_EstehlakAnbashte", true);
    af->addRow(QStringLiteral("نام دارايي :"), Label15);
    af->addRow(QStringLiteral("شرح :"), Label16);
    af->addRow(QStringLiteral("عمر مفيد (روز) :"), Label18);
    af->addRow(QStringLiteral("مانده عمر (روز):"), Label17);
    af->addRow(QStringLiteral("بهاي دارايي :"), cxPriceKH);
    af->addRow(QStringLiteral("ارزش دفتري :"), CxArzeshDaftary);
    af->addRow(QStringLiteral("استهلاك انباشته :"), Cx_EstehlakAnbashte);
    root->addWidget(asset);

    P_Price = ui::Named(new QGroupBox(this), "P_Price");
    auto* pf = new QFormLayout(P_Price);
    Label3 = ui::Named(new QLabel(QString::fromUtf8(t.price), P_Price), "Label3");
    cxCurrencyEdit1 = ui::Named(new ui::CurrencyEdit(P_Price), "cxCurrencyEdit1");
    cxCurrencyEdit1->SetDecimals(0);
    cxCurrencyEdit1->SetValue(Currency());
    pf->addRow(Label3, cxCurrencyEdit1);
    auto* party = new QHBoxLayout;
    Label5 = shown(P_Price, "Label5", true);
    Label4 = shown(P_Price, "Label4");
    dxButton2 = ui::Named(new QPushButton(QString::fromUtf8(t.button), P_Price), "dxButton2");
    dxButton2->setAutoDefault(false);
    party->addWidget(Label5);
    party->addWidget(Label4, 1);
    party->addWidget(dxButton2);
    pf->addRow(party);
    P_Price->setVisible(FormKind != 2);
    root->addWidget(P_Price);
    connect(dxButton2, &QPushButton::clicked, this, &TFAssetsAction::ChooseCounterParty);
    // Enter in the price leads on to the counter-party. Focus is given to OK before the picker
    // opens, so the price field no longer holds it afterwards.
    connect(cxCurrencyEdit1, &QLineEdit::returnPressed, this, [this] {
        B_Ok->setFocus();
        ChooseCounterParty();
    });

    auto* desc = new QHBoxLayout;
    CheckBox1 = ui::Named(new QCheckBox(QStringLiteral("شرح سند :"), this), "CheckBox1");
    CxDesc = ui::Named(new QLineEdit(this), "CxDesc");
    CxDesc->setMaxLength(240);
    CxDesc->setEnabled(false);
    desc->addWidget(CheckBox1);
    desc->addWidget(CxDesc, 1);
    root->addLayout(desc);
    // Unticking only disables the field and keeps its text, so whether the description counts must
    // be read from CheckBox1, as Validate does.
    connect(CheckBox1, &QCheckBox::toggled, CxDesc, &QWidget::setEnabled);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("تأييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));
}

// The accumulated depreciation is not passed in but derived as cost minus book value: 1,200,000
// and 900,000 show 300,000.
void TFAssetsAction::SetAsset(const QString& name, const QString& note, int lifeDays, int remainingDays, Currency cost,
                              Currency book)
{
    Label15->setText(name);
    Label16->setText(note);
    Label18->setText(QString::number(lifeDays));
    Label17->setText(QString::number(remainingDays));
    cxPriceKH->setText(CurrToGroupedStr(cost));
    CxArzeshDaftary->setText(CurrToGroupedStr(book));
    Cx_EstehlakAnbashte->setText(CurrToGroupedStr(cost - book));
}

void TFAssetsAction::ChooseCounterParty()
{
    if (FormKind == 2)
        return;
    // A cancelled pick returns nothing and leaves the earlier choice standing. A pair of empty
    // strings still counts as a result and clears both labels, which Validate then treats as no
    // choice.
    if (const auto party = PickAssetCounterParty(this, FormKind == 0 ? THVK_Guys : THVK_AccCode, CompanyOptions().Acc_Bedeh)) {
        Label5->setText(party->first);
        Label4->setText(party->second);
    }
}

bool TFAssetsAction::Validate()
{
    if (FormKind != 2) {
        const bool sale = FormKind == 0;
        if (cxCurrencyEdit1->Value() == Currency())
            return Refuse(cxCurrencyEdit1, sale ? QStringLiteral("مبلغ فروش دارايي خود را وارد نماييد")
                                                : QStringLiteral("ارزش متعارف دارايي خود را وارد نماييد"));
        // A missing counter-party opens the picker at once, but the result stays false even after
        // a successful pick, so the user has to confirm again.
        if (Label4->text().trimmed().isEmpty() || Label5->text().trimmed().isEmpty()) {
            ShowMsg(sale ? QStringLiteral("خريدار دارايي را انتخاب نماييد") : QStringLiteral("حساب هزينه هديه را انتخاب نماييد"));
            ChooseCounterParty();
            return false;
        }
    }
    if (CheckBox1->isChecked() && CxDesc->text().trimmed().isEmpty())
        return Refuse(CxDesc, QStringLiteral("اگر مايل هستيد شرح سند مربوط به عمليات را خودتان وارد نماييد\r\n"
                                             "لطفاً شرح مورد نظر را را وارد نماييد"));
    return true;
}

void TFAssetsAction::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    // isVisible is true only once the parent window is shown too, so this test works here but
    // would fail for every kind in the constructor.
    if (P_Price->isVisible())
        cxCurrencyEdit1->setFocus();
    else
        B_Ok->setFocus();
}
