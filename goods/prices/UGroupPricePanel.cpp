/*
 * Collects the scope and the price change in one dialog, confirms them with the user and runs the
 * change once. The radio buttons drive ScopeChanged, which enables and clears the inputs of the
 * scopes, and a chosen group drives GroupChosen, which reloads the sections. Confirm checks the
 * input, asks, and passes the result of Arguments to RunGroupPriceChange before it accepts.
 * Accepting and rejecting both end in done, which stores two choices on the owner and resets the
 * controls, so the controls must be read before that point.
 */
#include "goods/prices/UGroupPricePanel.h"
#include "core/URecord.h"

#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const QString kWho = QStringLiteral("FGroupPricePanel");
// What the owner keeps between two showings.
const char* const kKeptOp = "GroupPriceOp";
const char* const kKeptDir = "GroupPriceRoundDir";

} // namespace

// Without an owner the main window becomes the parent, and the choices kept between showings are
// then stored on it.
TFGroupPricePanel::TFGroupPricePanel(QWidget* owner) : QDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FGroupPricePanel"));
    setWindowTitle(QStringLiteral("تغيير قيمت کالاها بصورت گروهي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* scope = new QGroupBox(this);
    auto* sg = new QGridLayout(scope);
    Rb_All = ui::Named(new QRadioButton(QStringLiteral("تغییر قیمت بر روی تمامی کالا"), scope), "Rb_All");
    Rb_Group = ui::Named(new QRadioButton(QStringLiteral("تغيير قيمت بر اساس گروه و يا بخش کالا :"), scope), "Rb_Group");
    Rb_Name = ui::Named(new QRadioButton(QStringLiteral("تغيير قيمت بر اساس نام کالا :"), scope), "Rb_Name");
    CxGroup = ui::Named(new ui::LookupBox(scope), "CxGroup");
    CxItem = ui::Named(new ui::LookupBox(scope), "CxItem");
    E_Name = ui::Named(new QLineEdit(scope), "E_Name");
    sg->addWidget(Rb_All, 0, 0, 1, 3);
    sg->addWidget(Rb_Group, 1, 0, 1, 3);
    auto* lGroup = new QLabel(QStringLiteral("&گروه کالا :"), scope);
    lGroup->setBuddy(CxGroup);
    sg->addWidget(lGroup, 2, 0);
    sg->addWidget(CxGroup, 2, 1);
    auto* lSection = new QLabel(QStringLiteral("&بخش کالا :"), scope);
    lSection->setBuddy(CxItem);
    sg->addWidget(lSection, 3, 0);
    sg->addWidget(CxItem, 3, 1);
    sg->addWidget(Rb_Name, 4, 0, 1, 3);
    ui::CaptionCells(sg, scope, 5, 0, {{QStringLiteral("قسمتي از نام کالاها :"), E_Name}});
    root->addWidget(scope);

    Change = new TPriceChangeBox(this);
    root->addWidget(Change);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تائيد"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    for (QPushButton* b : {B_Ok, B_Cancel}) {
        // QDialog would otherwise let Enter in an input field press one of these buttons, which
        // could start the confirmation early.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // FDM1 must exist before the panel is constructed, as it is dereferenced here without a test.
    MsGroup.SetConnection(&FDM1->MSConnection1);
    lookups::GoodsGroups(MsGroup);
    MsSection.SetConnection(&FDM1->MSConnection1);
    lookups::GoodsSections(MsSection);
    CxGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    CxItem->SetListSource(&MsSection, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                          {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    CxGroup->SetClearable(true);
    CxItem->SetClearable(true);
    // Only the groups are loaded now; the section query has its text but stays closed until
    // GroupChosen opens it for a group.
    TryDatabase(kWho, {}, [this] {
        MsGroup.Open();
        CxGroup->Reload();
    });

    // The scope buttons are connected through clicked, which setChecked does not emit. Code that
    // checks one of them therefore has to call ScopeChanged itself, as the end of this constructor
    // and done both do.
    Rb_All->setChecked(true);
    connect(Rb_All, &QRadioButton::clicked, this, &TFGroupPricePanel::ScopeChanged);
    connect(Rb_Group, &QRadioButton::clicked, this, &TFGroupPricePanel::ScopeChanged);
    connect(Rb_Name, &QRadioButton::clicked, this, &TFGroupPricePanel::ScopeChanged);
    connect(CxGroup, &ui::LookupBox::Chosen, this, &TFGroupPricePanel::GroupChosen);
    connect(B_Ok, &QPushButton::clicked, this, &TFGroupPricePanel::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Change, &TPriceChangeBox::ValueEntered, B_Ok, qOverload<>(&QWidget::setFocus));
    CxGroup->installEventFilter(this);
    CxItem->installEventFilter(this);

    // What the last showing on this screen left.
    if (QWidget* p = parentWidget()) {
        // An owner that has not yet seen a panel close has no such property, and the box then
        // keeps its own initial choice. Otherwise the index saved by done is restored, so an
        // operation left at index 1 is selected again.
        if (p->property(kKeptOp).isValid())
            Change->Rg_Op->SetItemIndex(p->property(kKeptOp).toInt());
        if (p->property(kKeptDir).isValid())
            Change->Rg_Dir->SetItemIndex(p->property(kKeptDir).toInt());
    }
    // Showing: no group, section or name, 0 and 0, the percentage chosen.
    Change->Sp_Percent->setValue(0);
    Change->E_Amount->SetValue(Currency());
    Change->Rb_Percent->setChecked(true);
    Change->ValueChoiceChanged();
    ScopeChanged();
}

void TFGroupPricePanel::ScopeChanged()
{
    const bool group = Rb_Group->isChecked();
    const bool name = Rb_Name->isChecked();
    // Leaving the group scope drops both choices, so coming back to it starts without a group and
    // with the section box disabled. Clicking the group button again while it is checked keeps
    // them.
    if (!group) {
        CxItem->setCurrentIndex(-1);
        CxGroup->setCurrentIndex(-1);
    }
    CxGroup->setEnabled(group);
    CxItem->setEnabled(group && CxGroup->HasChoice());
    if (!name)
        E_Name->clear();
    E_Name->setEnabled(name);
    // The constructor calls this before the panel is shown, when no list may drop down. The call
    // from done can come while it is visible, but with all goods checked neither branch below
    // moves the focus.
    if (!isVisible())
        return;
    if (group) {
        CxGroup->setFocus();
        CxGroup->DropDown();
    } else if (name) {
        E_Name->setFocus();
    }
}

void TFGroupPricePanel::GroupChosen()
{
    const QString g = CxGroup->KeyValue().toString();
    TryDatabase(kWho, {}, [&] {
        MsSection.Close();
        lookups::GoodsSections(MsSection, g);
        MsSection.Open();
        CxItem->Reload();
    });
    // The old section belongs to the previous group. If it stayed chosen, Arguments would prefer
    // it and the change would hit goods outside the new group.
    CxItem->setCurrentIndex(-1);
    CxItem->setEnabled(!g.isEmpty());
    if (!g.isEmpty() && isVisible()) {
        CxItem->setFocus();
        CxItem->DropDown();
    }
}

// The filter is a kind and a value, and a chosen section takes precedence over its group. Group
// "03" alone gives KG with "03"; with section "0312" also chosen it gives KI with "0312". For AL
// the value is left as constructed. The group branch expects a chosen group, which Confirm checks
// first.
TGroupPriceChange TFGroupPricePanel::Arguments() const
{
    TGroupPriceChange c;
    if (Rb_Group->isChecked()) {
        const bool section = CxItem->HasChoice();
        c.filterKid = section ? QStringLiteral("KI") : QStringLiteral("KG");
        c.filterValue = (section ? CxItem : CxGroup)->KeyValue().toString();
    } else if (Rb_Name->isChecked()) {
        c.filterKid = QStringLiteral("KN");
        c.filterValue = E_Name->text();
    } else {
        c.filterKid = QStringLiteral("AL");
    }
    Change->Fill(c);
    return c;
}

// The checks run from cheap to final: the scope's input, the number of matching goods for a name,
// the values of the change, then the general warning. Each refusal returns before anything is
// written and leaves the entries as they are.
bool TFGroupPricePanel::Confirm()
{
    if (Rb_Group->isChecked() && !CxGroup->HasChoice()) {
        ShowMsg(QStringLiteral("لطفا گروه کالاها را مشخص نمائيد."));
        CxGroup->setFocus();
        if (isVisible())
            CxGroup->DropDown();
        return false;
    }
    const QString name = E_Name->text().trimmed();
    if (Rb_Name->isChecked()) {
        if (name.isEmpty()) {
            ShowMsg(QStringLiteral("قسمتي از نام کالا را تعيين نماييد."));
            E_Name->setFocus();
            return false;
        }
        // A failed count returns with the panel open, so the -1 never reaches the question. A
        // count of 0 is still put to the user like another number.
        qint64 count = -1;
        if (!TryDatabase(kWho, {}, [&] {
                count = FunctionValue(FDM1->MSConnection1, QStringLiteral("GoodsNamesHolding"), {{"Name", name}}).toLongLong();
            }))
            return false;
        if (!AskYesNo(QStringLiteral("تعداد کالاهاي مورد تغيير ") + QString::number(count)
                      + QStringLiteral(" عدد مي باشد. آيا عمليات را ادامه مي دهيد"))) {
            E_Name->setFocus();
            return false;
        }
    }
    if (!Change->CheckValues())
        return false;
    // This question comes for all three scopes, after the name count as well. An answer other than
    // yes keeps the panel open.
    if (AskMsg(QStringLiteral("با انجام این عمل همه کالا های مربوط به این گروه تغییر قیمت خواهند داشت\r\n"
                              " و امکان محاسبه قیمت قبلی توسط سیستم وجود ندارد\r\n"
                              "آیا مطمئن به انجام این کار می باشید؟"),
               mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return false;
    // Arguments and the two box texts have to be taken before accept(), because done clears the
    // boxes and resets the change values.
    const TOpResult r = RunGroupPriceChange(Arguments(), CxGroup->currentText() + QStringLiteral("-") + CxItem->currentText(),
                                            kMsgChangeFailed, true);
    if (r.Ok())
        ShowMsg(kMsgGroupPriceDone);
    // Reached after a failed call too, so a new attempt means opening the panel and entering the
    // scope again.
    accept();
    return true;
}

// The two indexes are stored before Change->Reset(), so the user's selection is what gets kept,
// also after a cancel. They live on the parent and thus outlast this dialog object.
void TFGroupPricePanel::done(int r)
{
    if (QWidget* p = parentWidget()) {
        p->setProperty(kKeptOp, Change->Rg_Op->ItemIndex());
        p->setProperty(kKeptDir, Change->Rg_Dir->ItemIndex());
    }
    // Closing resets the panel: all goods, no texts, 0 and 0, no rounding, no tier.
    Rb_All->setChecked(true);
    ScopeChanged();
    Change->Reset();
    QDialog::done(r);
}

void TFGroupPricePanel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Rb_All->setFocus();
}

bool TFGroupPricePanel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        // A key in a closed list moves on: group → section (when enabled) → "درصد".
        const bool moves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
        // Tab is caught along with Enter, which replaces the normal tab order here. With the
        // section box disabled the key falls through to the default handling instead of being
        // swallowed.
        if (moves && o == CxGroup && CxItem->isEnabled()) {
            CxItem->setFocus();
            return true;
        }
        if (moves && o == CxItem) {
            Change->Rb_Percent->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
