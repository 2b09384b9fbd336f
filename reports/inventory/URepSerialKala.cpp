/*
 * Lists serial numbers and narrows them in two stages. The group, section and warehouse choosers
 * are bound as query parameters in load, which FormShow, Filter and ClearFilter all go through;
 * the stock option and the search boxes then filter the loaded rows of MsSerial without a new
 * query. The choosers are read when Filter runs, so a changed choice does not affect the rows
 * until then. eventFilter carries the keyboard path from chooser to chooser and on to Filter, and
 * OpenKardex works on the current row.
 */
#include "reports/inventory/URepSerialKala.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/system/Keyboard.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala_Serial.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every serial the user sees; a null filter value lets every row pass.
const QString kSerialSql = QStringLiteral(
    "SELECT s.SerialNu, s.BWar, s.EWar, s.Mojodi::float8 AS Mojodi, s.K_Code, s.A_Code, a.A_Name, k.K_Name1\n"
    "FROM dbo.S_Inventory s\n"
    "JOIN dbo.AnbarId a ON a.A_Code = s.A_Code\n"
    "JOIN dbo.KalaId k ON k.K_Code = s.K_Code\n"
    "WHERE s.A_Code < '900' AND dbo.SessionSeesWarehouse(s.A_Code) AND dbo.SessionSeesGoods(s.K_Code)\n"
    "  AND (CAST(:K_Group AS text) IS NULL OR left(k.K_GI, 2) = CAST(:K_Group AS text))\n"
    "  AND (CAST(:K_Item AS text) IS NULL OR k.K_GI = CAST(:K_Item AS text))\n"
    "  AND (CAST(:A_Code AS text) IS NULL OR s.A_Code = CAST(:A_Code AS text))\n"
    "ORDER BY s.A_Code, k.K_Name1, s.SerialNu");

} // namespace

TFRepSerialKala::TFRepSerialKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepSerialKala"));
    setWindowTitle(QStringLiteral("ليست تمامي سريال هاي موجود در سيستم"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    Co_Anbar = ui::Named(new ui::LookupBox(this), "Co_Anbar");
    // The warehouse list is the data module's shared table, which FormShow opens or refreshes
    // before the chooser is reloaded.
    Co_Anbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                            {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    Co_Anbar->SetClearable(true);
    MsGroup.SetConnection(&FDM1->MSConnection1);
    MsItem.SetConnection(&FDM1->MSConnection1);
    OpenGroupLists(MsGroup, MsItem);
    CO_Group = NewGroupChooser(this, "CO_Group", MsGroup, QStringLiteral("نام گروه"), QStringLiteral("كد گروه"));
    CO_Item = NewGroupChooser(this, "CO_Item", MsItem, QStringLiteral("نام آيتم"), QString());
    CO_Item->setEnabled(false);
    // The captions are narrow literals, hence fromUtf8. Each chooser also gets the event filter,
    // without which a key in a closed chooser would not move on to the next one.
    for (auto [caption, box] : {std::pair{"انبار :", Co_Anbar}, std::pair{"گروه کالا :", CO_Group}, std::pair{"بخش کالا :", CO_Item}}) {
        top->addWidget(new QLabel(QString::fromUtf8(caption), this));
        top->addWidget(box, 1);
        box->installEventFilter(this);
    }
    B_NoFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), this), "B_NoFilter");
    B_NoFilter->setToolTip(QStringLiteral("حذف فيلتر = F5"));
    top->addWidget(B_NoFilter);
    root->addLayout(top);

    auto* mid = new QHBoxLayout;
    RG_Mojodi = new ui::RadioGroup(QString(), {QStringLiteral("نمايش همه سريال ها"), QStringLiteral("نمايش سريال هاي با موجودي بيشتر از صفر")},
                                   this, Qt::Horizontal);
    RG_Mojodi->setObjectName(QStringLiteral("RG_Mojodi"));
    // The positions carry meaning: applyStock tests for index 1 as the positive stock option, so
    // the two captions must keep their order.
    RG_Mojodi->SetItemIndex(0);
    E_Serial = ui::Named(new QLineEdit(this), "E_Serial");
    E_Serial->setLayoutDirection(Qt::LeftToRight);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    mid->addWidget(RG_Mojodi);
    mid->addWidget(new QLabel(QStringLiteral("شماره سريال :"), this));
    mid->addWidget(E_Serial, 1);
    mid->addWidget(new QLabel(QStringLiteral("نام کالا :"), this));
    mid->addWidget(E_Name, 2);
    root->addLayout(mid);

    MsSerial.SetConnection(&FDM1->MSConnection1);
    MsSerial.SetSQL(kSerialSql);
    cxGrid1 = NewResultGrid(this, "cxGrid1", &MsSerial,
                            {{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 70, true, true},
                             {QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 120, true, true},
                             {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 120, true, true},
                             {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 150, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                             {QStringLiteral("SerialNu"), QStringLiteral("شماره سريال"), 160, true, true}},
                            QStringLiteral(" ليست سريال کالاها "));
    root->addWidget(cxGrid1, 1);
    cxGrid1->installEventFilter(this);
    const TReportButtons b = AddReportButtons(this, root, cxGrid1, QStringLiteral("فيلتر گذاري"), QStringLiteral("چاپ گزارش  Ctrl+P"),
                                              [this] { Filter(); }, [] { ShowMsg(kMsgSerialListNoPrint); });
    B_Filter = b.calc;
    B_Filter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
    B_Print = b.print;
    B_Back = b.back;

    // Both boxes work on the same dataset, each with its own field; eventFilter repeats these
    // field names when Enter is released.
    ConnectSearchBoxes({{E_Serial, QStringLiteral("SerialNu"), cxGrid1}, {E_Name, QStringLiteral("K_Name1"), cxGrid1}}, &MsSerial);
    for (QLineEdit* e : {E_Serial, E_Name})
        e->installEventFilter(this);
    connect(RG_Mojodi, &ui::RadioGroup::Changed, this, [this] { applyStock(); });
    connect(B_NoFilter, &QPushButton::clicked, this, &TFRepSerialKala::ClearFilter);
    connect(CO_Group, &ui::LookupBox::Chosen, this, [this] {
        ReloadSections(CO_Group, CO_Item, MsItem, objectName());
        // With a group chosen the rows stay as they are and the focus goes to the section, whose
        // key press or F6 starts the query. Without a group there is no section to wait for, so
        // the list is filtered at once.
        if (CO_Group->HasChoice())
            CO_Item->setFocus();
        else
            Filter();
    });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFRepSerialKala::OpenKardex);
    setMinimumSize(800, 600);
    resize(1000, 620);
}

void TFRepSerialKala::FormShow()
{
    TryDatabase(objectName(), {}, [] {
        // The shared table may already be open, in which case it is refreshed so that the chooser
        // shows current warehouses.
        if (FDM1->TAnbarID.Active())
            FDM1->TAnbarID.Refresh();
        else
            FDM1->TAnbarID.Open();
    });
    Co_Anbar->Reload();
    Co_Anbar->setCurrentIndex(-1);
    // Three null values lift the three restrictions, so the window starts with the full list.
    load({}, {}, {});
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
    // Giving the serial box the focus also sets off the keyboard layout switch in eventFilter.
    E_Serial->setFocus();
}

// A null value makes its "IS NULL" test true and the condition passes. With group "05" and a null
// section, goods whose K_GI starts with "05" remain; with section "0512" as well, K_GI must equal
// "0512".
void TFRepSerialKala::load(const QVariant& group, const QVariant& item, const QVariant& warehouse)
{
    TryDatabase(objectName(), {}, [&] {
        MsSerial.Close();
        MsSerial.ParamByName(u"K_Group").SetValue(group);
        MsSerial.ParamByName(u"K_Item").SetValue(item);
        MsSerial.ParamByName(u"A_Code").SetValue(warehouse);
        MsSerial.Open();
    });
    cxGrid1->SyncSelection();
}

void TFRepSerialKala::Filter()
{
    // A section only with its group.
    const QVariant group = ChosenKey(CO_Group);
    // A key left in the section chooser is ignored when no group is chosen, while the warehouse
    // counts on its own. The focus then moves to the list, where Enter opens the kardex.
    load(group, group.isNull() ? QVariant() : ChosenKey(CO_Item), ChosenKey(Co_Anbar));
    cxGrid1->setFocus();
}

// Empties the three choosers, and reloads the sections so that CO_Item follows the now empty
// group. The stock option and the search texts are not changed here.
void TFRepSerialKala::ClearFilter()
{
    Co_Anbar->setCurrentIndex(-1);
    CO_Group->setCurrentIndex(-1);
    ReloadSections(CO_Group, CO_Item, MsItem, objectName());
    load({}, {}, {});
    cxGrid1->setFocus();
}

void TFRepSerialKala::applyStock()
{
    if (!MsSerial.Active())
        return;
    // The filter is switched off before its text changes and switched on again for option 1 alone.
    // Controls are disabled meanwhile, so the grid does not follow the steps in between; a return
    // added before EnableControls would leave them disabled.
    MsSerial.DisableControls();
    MsSerial.SetFiltered(false);
    MsSerial.SetFilter(RG_Mojodi->ItemIndex() == 1 ? QStringLiteral("Mojodi > 0") : QString());
    MsSerial.SetFiltered(RG_Mojodi->ItemIndex() == 1);
    MsSerial.EnableControls();
    cxGrid1->SyncSelection();
}

void TFRepSerialKala::OpenKardex()
{
    if (!MsSerial.Active() || MsSerial.IsEmpty())
        return;
    // An opener set on this window takes precedence over the general one; with neither, the call
    // does nothing.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener)
        return;
    auto f = [this](const char16_t* n) { return MsSerial.FieldByName(n).AsString(); };
    // The warehouse, goods and serial codes go together with the names and warranty dates, all
    // read from the current row before the opener runs.
    opener->Run(SerialKardexOpening(f(u"A_Code"), f(u"A_Name"), f(u"K_Code"), f(u"K_Name1"), f(u"SerialNu"), f(u"BWar"), f(u"EWar")));
}

bool TFRepSerialKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == cxGrid1 && enter) {
            OpenKardex();
            return true;
        }
        if (o == E_Serial && k->key() == Qt::Key_Down) {
            E_Name->setFocus();
            return true;
        }
        // The excluded keys keep their usual work: F6 in a chooser, for instance, must reach
        // keyPressEvent and not also move the focus. Shift is not excluded, so a shifted character
        // counts as plain.
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && k->key() != Qt::Key_Escape
                           && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_F5
                           && k->key() != Qt::Key_F6;
        // A key in a chooser with its list closed moves on: the warehouse to the group (its
        // list opened), the group to the section while it is enabled, the section filters.
        if (plain && (o == Co_Anbar || o == CO_Group || o == CO_Item) && !ListIsOpen(static_cast<ui::LookupBox*>(o))) {
            // Queued, because the chooser has not handled the key yet. If Down changes the
            // section, the box takes the new choice first and Filter then reads it; a direct call
            // would read the old one.
            QMetaObject::invokeMethod(
                this,
                [this, o] {
                    if (o == Co_Anbar) {
                        CO_Group->setFocus();
                        CO_Group->DropDown();
                    } else if (o == CO_Group && CO_Item->isEnabled()) {
                        // Whether the section is enabled is asked when the queued call runs, after
                        // the key may have changed the group.
                        CO_Item->setFocus();
                    } else if (o == CO_Item) {
                        Filter();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // Entering and leaving the serial box each switch to the next keyboard layout.
    if (o == E_Serial && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        kbd::ActivateNextXkbLayout();
    // Enter let go in a box with text applies its search again.
    if (e->type() == QEvent::KeyRelease && (o == E_Serial || o == E_Name)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        auto* box = static_cast<QLineEdit*>(o);
        // Useful after the stock option has replaced a search: Enter in the box brings the search
        // back without retyping. An empty box is skipped, so Enter there leaves the present filter
        // in place.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !box->text().trimmed().isEmpty() && MsSerial.Active())
            ApplySearchFilter(box->text(), &MsSerial, o == E_Serial ? QStringLiteral("SerialNu") : QStringLiteral("K_Name1"));
    }
    return TQxForm::eventFilter(o, e);
}

// F5, F6 and Esc also arrive from the choosers, because eventFilter leaves them out of its plain
// keys. F5 and F6 count without modifiers only, Esc with any.
void TFRepSerialKala::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F6) {
        Filter();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        ClearFilter();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_P) {
        ShowMsg(kMsgSerialListNoPrint);
        return;
    }
    TQxForm::keyPressEvent(e);
}
