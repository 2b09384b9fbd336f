/*
 * Builds the dialog and loads both lookups in the constructor, after which the group drives the
 * section: the Chosen signal runs GroupChosen, which refills MsItem for that group and enables
 * CxItem. Whether CxItem is enabled is the shared sign that a group is chosen, and both Validate
 * and eventFilter test it. Validate asks the question and copies the section's key to
 * SelectedGiCode, the dialog's one result.
 */
#include "goods/UChangeGIKala.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FChangeGIKala");

} // namespace

TFChangeGIKala::TFChangeGIKala(QWidget* owner) : TCtrlPDialog(owner)
{
    setObjectName(QStringLiteral("FChangeGIKala"));
    setWindowTitle(QStringLiteral("انتخاب گروه و بخش"));
    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("انتخاب گروه و بخش جديد براي کالاهاي انتخاب شده"), this);
    note->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    root->addWidget(note);
    auto* form = new QFormLayout;
    CxGroup = ui::Named(new ui::LookupBox(this), "CxGroup");
    CxItem = ui::Named(new ui::LookupBox(this), "CxItem");
    auto* groupLabel = new QLabel(QStringLiteral("انتخاب &گروه کالا :"), this);
    groupLabel->setBuddy(CxGroup);
    auto* itemLabel = new QLabel(QStringLiteral("انتخاب &بخش کالا :"), this);
    itemLabel->setBuddy(CxItem);
    form->addRow(groupLabel, CxGroup);
    form->addRow(itemLabel, CxItem);
    root->addLayout(form);
    B_Ok->setText(QStringLiteral("تاييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));
    root->addWidget(ButtonRow());
    setMinimumWidth(420);

    MsGroup.SetConnection(&FDM1->MSConnection1);
    lookups::GoodsGroups(MsGroup);
    MsItem.SetConnection(&FDM1->MSConnection1);
    lookups::GoodsSections(MsItem);
    CxGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    CxItem->SetListSource(&MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                          {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    CxGroup->SetClearable(true);
    CxItem->SetClearable(true);
    // Stays off until GroupChosen sees a group, so a section cannot be picked without one.
    CxItem->setEnabled(false);
    // The lists are filled before Chosen is connected below, so this first load cannot run
    // GroupChosen.
    TryDatabase(kWho, {}, [this] {
        MsGroup.Open();
        CxGroup->Reload();
        lookups::GoodsSections(MsItem);
        MsItem.Open();
        CxItem->Reload();
    });
    connect(CxGroup, &ui::LookupBox::Chosen, this, &TFChangeGIKala::GroupChosen);
    CxGroup->installEventFilter(this);
}

void TFChangeGIKala::FormShow()
{
    ui::CentreInWorkArea(this);
    CxGroup->setFocus();
}

void TFChangeGIKala::GroupChosen()
{
    const bool chosen = CxGroup->HasChoice();
    TryDatabase(kWho, {}, [&] {
        MsItem.Close();
        lookups::GoodsSections(MsItem, chosen ? CxGroup->KeyValue().toString() : QString());
        MsItem.Open();
        CxItem->Reload();
    });
    // Drops the section of the previous group; if it stayed selected, Validate could accept a
    // section outside the new group.
    CxItem->setCurrentIndex(-1);
    CxItem->setEnabled(chosen);
    // Focus moves and the list drops down only while the dialog is on screen; a choice made before
    // it is shown just refills the sections.
    if (chosen && isVisible()) {
        CxItem->setFocus();
        CxItem->DropDown();
    }
}

bool TFChangeGIKala::Validate()
{
    // A disabled box cannot take the focus, so without a group the refusal names no widget.
    if (!CxItem->isEnabled() || !CxItem->HasChoice())
        return Refuse(CxItem->isEnabled() ? CxItem : nullptr, QStringLiteral("بخش مورد نظر را انتخاب نمائيد"));
    if (!AskYesNo(QStringLiteral("آيا مطمئن به تغيير گروه و بخش کالا مي باشد؟")))
        return false;
    // Set only after the yes; a refusal or a no leaves the earlier value.
    SelectedGiCode = CxItem->KeyValue().toString();
    return true;
}

// Enter in the group box moves on instead of confirming: to the section when one can be chosen,
// else to B_Ok. Returning true stops the key here, so neither the box nor the dialog's default
// button acts on it.
bool TFChangeGIKala::eventFilter(QObject* o, QEvent* e)
{
    if (o == CxGroup && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (CxGroup->HasChoice() && CxItem->isEnabled())
                CxItem->setFocus();
            else
                B_Ok->setFocus();
            return true;
        }
    }
    return TCtrlPDialog::eventFilter(o, e);
}

void RegisterChangeGIKala() { RegisterScreen<TFChangeGIKala>(QStringLiteral("TFChangeGIKala")); }
