/*
 * Builds and runs the entry dialog of the point-of-sale records, one page per opening: a station,
 * a work group, a cashier, a station's card terminals or a work schedule. The constructor builds
 * the page asked for. TEditDialog carries the columns bound to boxes, while Load and Store convert
 * the rest: address, printer names, tick strings, user name and slot arrays. The terminal page is
 * different, as AddTerminal and RemoveTerminal write to the database at once. The schedule page
 * gathers slots in memory in MsSlots, and SetScheduleKind decides which of its parts can be used.
 */
#include "ravudu/UPos_NE.h"

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USelectReport.h"
#include "core/UTextUtils.h"
#include "core/UOperation.h"
#include "core/UScramble.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UPosSlots.h"

#include <QBitArray>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Row 0 is the heading, which can be neither selected nor ticked, so text i of the items stands on
// row i + 1. TickFromString and StringFromTicks count on that shift, and a second heading or a
// separator row would break them.
QListWidget* checkList(const QString& heading, const QStringList& items, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setLayoutDirection(Qt::RightToLeft);
    auto* head = new QListWidgetItem(heading, list);
    head->setFlags(Qt::ItemIsEnabled);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows its tick box only once a check state is set; the flag alone does not draw
        // it.
        item->setCheckState(Qt::Unchecked);
    }
    list->setCurrentRow(1);
    return list;
}

// A serial port list, "COM1" to "COM14" (each item's value its name), nothing chosen.
QComboBox* portList(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setLayoutDirection(Qt::LeftToRight);
    for (int p = 1; p <= 14; ++p)
        box->addItem(QStringLiteral("COM%1").arg(p), QStringLiteral("COM%1").arg(p));
    box->setCurrentIndex(-1);
    return box;
}

// The boxes a check box turns on; turned off they are emptied.
void switchesOn(QCheckBox* tick, const QList<QWidget*>& boxes)
{
    // The list of boxes is captured by value, because the connection keeps this function long
    // after switchesOn has returned.
    const auto apply = [boxes](bool on) {
        for (QWidget* w : boxes) {
            w->setEnabled(on);
            if (on)
                continue;
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                // A typed name need not be an item of the list, so the index may be -1 already and
                // setting it again changes nothing. The text of an editable box is therefore
                // emptied separately.
                c->setCurrentIndex(-1);
                if (c->isEditable())
                    c->setEditText(QString());
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->clear();
            }
        }
    };
    QObject::connect(tick, &QCheckBox::toggled, tick, apply);
    // toggled fires only on a change, so the state at the start has to be applied by hand;
    // otherwise the boxes of an unticked box would stay open until its first click.
    apply(tick->isChecked());
}

// A terminal added to a station and one removed: a change of the station (80010102, asked
// by the procedures).
const TOperation kNewCashP2P{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_CashP2P;1"),
    .args = {"Ch_Code", "Bank_Acc", "P2P_Kind", "P2P_PortKind", "P2P_PortID", OrNull("P2P_BaudRate"), "P2P_IsActive"},
    .outcomes = {{-1, "بانک انتخاب شده قبلا ثبت شده."}},
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .done = QStringLiteral("ثبت با موفقیت انجام شد."),
    .changes = {QStringLiteral("Cash_P2P")},
};
const TOperation kDelCashP2P{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_CashP2P;1"),
    .args = {"Chp2p_rID"},
    .errorDetail = true,
    .done = QStringLiteral("حذف با موفقیت انجام شد."),
    .changes = {QStringLiteral("Cash_P2P")},
};

// The terminal kinds offered, and their codes.
const std::pair<const char*, const char*> kTerminalKinds[] = {
    {"بانک پارسیان", "PA"}, {"بانک شهر", "CT"}, {"آسان پرداخت", "AP"}, {"بانک ملت ", "MT"}, {"بانک ملت - پروتکل 3", "MI"},
    {"دستگاه شرکت ایران کیش", "SA"}, {"پرداخت الکترونیک سپهر", "SP"}, {"بانک سداد - ملی", "SM"}};

const QString kOutOfRange = QStringLiteral("مقدار وارد شده خارج از رنچ تعيين شده مي باشد");

}  // namespace

// Bit i of the stored string belongs to item i of the list. The order of the capability items is
// therefore part of the stored data: moving an item would give the ticks of existing groups
// another meaning.
void TickFromString(QListWidget& list, const QString& stored)
{
    const int n = list.count() - 1;  // the heading is no position
    const QBitArray bits = TCapability::Decode(stored, n);
    for (int i = 0; i < n; ++i)
        list.item(i + 1)->setCheckState(bits.testBit(i) ? Qt::Checked : Qt::Unchecked);
}

// The reverse of TickFromString, with the same count n and the same shift by the heading. Both
// have to change together.
QString StringFromTicks(const QListWidget& list)
{
    const int n = list.count() - 1;
    QBitArray bits(n);
    for (int i = 0; i < n; ++i)
        bits.setBit(i, list.item(i + 1)->checkState() == Qt::Checked);
    return TCapability::Encode(bits, n);
}

// A width class up to 800 is used whole and a larger one less 100: 800 gives 800, 1024 gives 924.
int TFPos_NE::WidthFor(int widthClass) { return widthClass <= 800 ? widthClass : widthClass - 100; }

TFPos_NE::TFPos_NE(Page page, QWidget* owner, TCapability::Kind kind) : TEditDialog(owner), Shown(page), Kind(kind)
{
    setObjectName(QStringLiteral("FPos_NE"));
    B_Ok->setText(QStringLiteral("ثبت    Ctrl+S"));
    // The cancel button leaves without a question; only Esc asks.
    disconnect(B_Cancel, &QPushButton::clicked, this, nullptr);
    // This has to follow the disconnect above, which takes off every connection from the button's
    // click to this dialog and would remove this one too.
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    PageControl = new QStackedWidget(this);
    auto* root = new QVBoxLayout(this);
    root->addWidget(PageControl);
    root->addWidget(ButtonRow());
    switch (page) {
    case PageStation:
        buildStationPage();
        break;
    case PageGroup:
        buildGroupPage();
        break;
    case PageCashier:
        buildCashierPage();
        break;
    case PageTerminals:
        buildTerminalPage();
        break;
    case PageSchedule:
        buildSchedulePage();
        break;
    default:
        // The other pages come with their lists.
        Q_ASSERT_X(false, "TFPos_NE", "page not built");
        break;
    }
    // Without a form width in the installation's settings 800 is taken. The size is set last
    // because the height comes from sizeHint, which needs the finished page.
    const int w = WidthFor(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 800);
    setMinimumWidth(w);
    resize(w, sizeHint().height());
}

void TFPos_NE::buildGroupPage()
{
    auto* p = new QWidget(PageControl);
    p->setObjectName(Kind == TCapability::Kind::R ? QStringLiteral("t_level") : QStringLiteral("Tb_Level"));
    auto* form = new QFormLayout(p);
    PageControl->addWidget(p);
    PageControl->setCurrentWidget(p);
    RowsInto(form);
    E_LevelName = Row(QStringLiteral("نام سطح دسترسي:"), QStringLiteral("ChrG_Name"),
                      ui::Named(new QLineEdit(this), "E_LevelName"), TFieldKind::Text);
    E_LevelName->setMaxLength(50);
    CH_Emkan = ui::Named(checkList(QStringLiteral("//امكانات"), TCapability::CapabilityItems(Kind), this), "CH_Emkan");
    AddRow({}, CH_Emkan, true);
    // A kind without accessibility positions gets no second list. CH_Access is then not created,
    // which is why Load and Store test it before use.
    const bool access = TCapability::AccessibilityLength(Kind) > 0;
    if (access) {
        CH_Access = ui::Named(checkList(QStringLiteral("//دسترسي ها"), TCapability::AccessibilityItems(Kind), this), "CH_Access");
        // Three rows are kept visible: three times the height of a row, the frame on both sides
        // and 4 pixels to spare. The fixed height leaves the rest of the page to CH_Emkan.
        CH_Access->setFixedHeight(CH_Access->sizeHintForRow(0) * 3 + 2 * CH_Access->frameWidth() + 4);
        AddRow({}, CH_Access, true);
    }
    // The heading and every item, whole (the 31 of the retail groups within the screen).
    const int rows = std::min<int>(CH_Emkan->count(), access ? 21 : 24);
    // Room is asked for at most 21 rows beside the second list and 24 without it, heading
    // included. A list with more rows than that can still be scrolled.
    CH_Emkan->setMinimumHeight(CH_Emkan->sizeHintForRow(0) * rows + 2 * CH_Emkan->frameWidth() + 4);
    Require(E_LevelName, QStringLiteral("لطفا نام گروه كاري را وارد كنيد"));
    SetFirstBox(E_LevelName);
    AskOnLeave(E_LevelName);
    enterTo(E_LevelName, CH_Emkan, true);
    // Enter goes from the name to the ticks and on to the OK button, passing through the second
    // list only when there is one.
    if (access) {
        enterTo(CH_Emkan, CH_Access);
        enterTo(CH_Access, B_Ok);
    } else {
        enterTo(CH_Emkan, B_Ok);
    }
}

// One page serves two programs. The retail kind gets boxes limited to certain characters, the
// highest discount percent and captions of its own. For the other kind E_MaxFree is not created,
// so Validate and the Enter walk below test the pointer first.
void TFPos_NE::buildCashierPage()
{
    const bool retail = Kind == TCapability::Kind::R;
    auto* p = new QWidget(PageControl);
    p->setObjectName(retail ? QStringLiteral("T_Chashier") : QStringLiteral("Tb_Cashier"));
    PageControl->addWidget(p);
    PageControl->setCurrentWidget(p);
    auto* root = new QVBoxLayout(p);
    // Adds a captioned group box and returns its form. RowsInto then makes that form the target of
    // the Row calls that follow, so a group has to be opened before its rows are made.
    const auto box = [p, root](const QString& caption) {
        auto* g = new QGroupBox(caption, p);
        root->addWidget(g);
        return new QFormLayout(g);
    };
    RowsInto(box(QStringLiteral("   تعريف مشخصات شخصي               ")));
    E_ChrFamil = Row(QStringLiteral("نام خانوادگي :"), QStringLiteral("Chr_Famil"), ui::Named(new QLineEdit(this), "E_ChrFamil"),
                     TFieldKind::Text);
    E_ChrName = Row(QStringLiteral("نــام :"), QStringLiteral("Chr_Name"), ui::Named(new QLineEdit(this), "E_ChrName"),
                    TFieldKind::Text);
    RowsInto(box(QStringLiteral("  تعريف مشخصات ورود به سيستم             ")));
    // The retail program's users type their user name and password in these characters
    // only, on the English layout (the box switches it while it has the focus).
    const QString allowed = QStringLiteral("#%*.0-9@A-Za-z_");
    const auto latin = [this, retail, &allowed](int length, const char* name) -> QLineEdit* {
        // A length of 0 or less sets no limit on the plain box; LatinEdit gets the length as it
        // is, with the set of characters allowed.
        QLineEdit* e = retail ? new ui::LatinEdit(this, length, allowed) : new QLineEdit(this);
        if (!retail && length > 0)
            e->setMaxLength(length);
        return ui::Named(e, name);
    };
    // The user name's column is the clear text here; Store adds its stored form.
    E_ChrUser = Row(QStringLiteral("نام كاربري :"), QStringLiteral("Chr_User"), latin(50, "E_ChrUser"), TFieldKind::Text);
    E_ChrPass = Row(QStringLiteral("رمـــز ورود :"), QStringLiteral("Chr_Pass"), latin(20, "E_ChrPass"), TFieldKind::Text);
    E_ChrRPas = Row(QStringLiteral("تکرار رمـــز ورود:"), QStringLiteral("Chr_RPass"), latin(20, "E_ChrRPas"), TFieldKind::Text);
    for (QLineEdit* e : {E_ChrUser, E_ChrPass, E_ChrRPas})
        e->setLayoutDirection(Qt::LeftToRight);
    // The passwords are shown as "*".
    for (QLineEdit* e : {E_ChrPass, E_ChrRPas}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    L_Level = Row(QStringLiteral("گروه كاري :"), QStringLiteral("Chr_GroupId"), ui::Named(new ui::LookupBox(this), "L_Level"),
                  TFieldKind::Choice);
    MsLevel.SetConnection(&FDM1->MSConnection1);
    MsLevel.SetSQL(QStringLiteral("SELECT ChrG_Id, ChrG_Name FROM dbo.CashierGroup WHERE ChrG_Kind = :Kind ORDER BY ChrG_Id"));
    // Only the groups of the same program are offered, kind R for retail and P for the other. The
    // parameter has to be set before Open, and both run inside TryDatabase, so that a failed read
    // is dealt with there and the page is still built.
    TryDatabase(objectName(), {}, [this, retail] {
        MsLevel.ParamByName(u"Kind").SetAsString(retail ? QStringLiteral("R") : QStringLiteral("P"));
        MsLevel.Open();
    });
    L_Level->SetListSource(&MsLevel, QStringLiteral("ChrG_Id"), QStringLiteral("ChrG_Name"),
                           {{QStringLiteral("ChrG_Name"), QStringLiteral("نام گروه كاري")},
                            {QStringLiteral("ChrG_Id"), QStringLiteral("كد گروه كاري")}});
    // Starts with no group chosen, so a new cashier does not get the first group unnoticed;
    // Validate refuses the page until one is picked.
    L_Level->setCurrentIndex(-1);
    if (retail) {
        E_MaxFree = Row(QStringLiteral("حداکثر درصد مجاز تخفيف در زمان دریافت وجه :"), QStringLiteral("Max_FreeOf_Kala"),
                        ui::Named(new ui::CurrencyEdit(this), "E_MaxFree"), TFieldKind::Money);
        E_MaxFree->SetDecimals(-1);
        E_MaxFree->SetThousands(false);
    }
    RowsInto(box(QStringLiteral("   فعال ؟             ")));
    CHR_Active = Row({}, QStringLiteral("Chr_IsActive"),
                     ui::Named(new QCheckBox(retail ? QStringLiteral("آيا شخص مورد نظر مي تواند به عنوان کاربر به برنامه خرده فروشي دسترسي داشته باشد؟")
                                                    : QStringLiteral("آيا شخص مورد نظر مي تواند به عنوان صندوقدار به برنامه فروشگاهي دسترسي داشته باشد؟"),
                                            this),
                               "CHR_Active"),
                     TFieldKind::Boolean);
    root->addStretch();

    Require(E_ChrFamil, QStringLiteral(" لطفا نام خانوادگي صندوق دار را وارد كنيد "));
    Require(E_ChrName, QStringLiteral(" لطفا نام  صندوق دار را وارد كنيد "));
    Require(E_ChrUser, QStringLiteral(" لطفا نام كاربري صندوقدار را وارد كنيد "));
    Require(E_ChrPass, QStringLiteral(" لطفا  رمز ورود صندوقدار  را وارد كنيد "));
    Require(E_ChrRPas, QStringLiteral(" لطفا تکرار رمز ورود را وارد كنيد "));
    SetFirstBox(E_ChrFamil);
    AskOnLeave(E_ChrFamil);
    enterTo(E_ChrFamil, E_ChrName, true);
    enterTo(E_ChrName, E_ChrUser, true);
    enterTo(E_ChrUser, E_ChrPass, true);
    enterTo(E_ChrPass, E_ChrRPas, true);
    enterTo(E_ChrRPas, L_Level, true);
    if (E_MaxFree) {
        enterTo(L_Level, E_MaxFree);
        enterTo(E_MaxFree, CHR_Active);
    } else {
        enterTo(L_Level, CHR_Active);
    }
    enterTo(CHR_Active, nullptr);  // Enter on the last box confirms
}

// The address and the two printer names are the values of this page that are not bound to a column
// here. Load and Store carry them, so a change to those boxes has to be made there too.
void TFPos_NE::buildStationPage()
{
    auto* p = new QWidget(PageControl);
    auto* form = new QFormLayout(p);
    PageControl->addWidget(p);
    PageControl->setCurrentWidget(p);
    RowsInto(form);
    E_ChName = Row(QStringLiteral("نام ايستگاه :"), QStringLiteral("Ch_Name"), ui::Named(new QLineEdit(this), "E_ChName"),
                   TFieldKind::Text);
    E_ChPlace = Row(QStringLiteral("محل ايستگاه :"), QStringLiteral("Ch_Place"), ui::Named(new QLineEdit(this), "E_ChPlace"),
                    TFieldKind::Text);
    // Latin: the box switches to the English layout while it has the focus, and back.
    E_PCName = Row(QStringLiteral("نام كامپيوتر :"), QStringLiteral("Ch_PcName"),
                   ui::Named(new ui::LatinEdit(this, 128), "E_PCName"), TFieldKind::Latin);
    E_PCName->setLayoutDirection(Qt::LeftToRight);
    // The address is read and written by Load and Store (padded groups on the box).
    E_chIp = ui::Named(new QLineEdit(this), "E_chIp");
    // Each position takes a digit or may stay blank, shown as an underscore. AddressOf strips the
    // underscores from the displayed text again.
    E_chIp->setInputMask(QStringLiteral("000.000.000.000;_"));
    E_chIp->setLayoutDirection(Qt::LeftToRight);
    AddRow(QStringLiteral("آدرس شبكه  :"), E_chIp);

    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const char* ticks[] = {"ارسال چاپ براي پرينتر يك", "ارسال چاپ براي پرينتر دو"};
    const char* names[] = {"نام پرينتر يك :", "نام پرينتر دو :"};
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        CH_P[i] = Row({}, QStringLiteral("P%1_IsActive").arg(n), new QCheckBox(QString::fromUtf8(ticks[i]), this),
                      TFieldKind::Boolean);
        CH_P[i]->setObjectName(QStringLiteral("CH_P") + n);
        // The printer of the station's computer: chosen from this one's, or typed.
        Co_PName[i] = new QComboBox(this);
        Co_PName[i]->setObjectName(i == 0 ? QStringLiteral("Co_P1name") : QStringLiteral("Co_P2Name"));
        Co_PName[i]->setEditable(true);
        Co_PName[i]->addItems(printers);
        // Adding items to an empty combo box makes the first one current. Clearing it keeps this
        // computer's first printer from being taken as the station's without a choice.
        Co_PName[i]->setCurrentIndex(-1);
        Co_PName[i]->setLayoutDirection(Qt::LeftToRight);
        AddRow(QString::fromUtf8(names[i]), Co_PName[i]);
        auto* file = new QWidget(this);
        auto* fileRow = new QHBoxLayout(file);
        fileRow->setContentsMargins(0, 0, 0, 0);
        Cx_RepName[i] = new QLineEdit(file);
        Cx_RepName[i]->setObjectName(QStringLiteral("Cx_RepName") + n);
        Cx_RepName[i]->setLayoutDirection(Qt::LeftToRight);
        // The filter is for the Insert key, which opens the report picker from this box.
        Cx_RepName[i]->installEventFilter(this);
        B_RepName[i] = new QPushButton(QStringLiteral("..."), file);
        B_RepName[i]->setObjectName(QStringLiteral("B_RepName") + n);
        // Without this the button could act as the dialog's default, and Enter in a box would open
        // the picker.
        B_RepName[i]->setAutoDefault(false);
        connect(B_RepName[i], &QPushButton::clicked, this, [this, i] { PickReport(i); });
        fileRow->addWidget(Cx_RepName[i], 1);
        fileRow->addWidget(B_RepName[i]);
        // Bound by hand: the box shares its row with the picker button, so AddRow gets the widget
        // that holds both and does not know the column.
        Fields.Add(QStringLiteral("P%1_FileName").arg(n), Cx_RepName[i], TFieldKind::Text);
        AddRow(QStringLiteral("انتخاب گزارش:"), file);
        E_PQty[i] = Row(QStringLiteral("تعداد چاپ :"), QStringLiteral("P%1_Qty").arg(n), new ui::DigitEdit(this, 3),
                        TFieldKind::Integer);
        E_PQty[i]->setObjectName(QStringLiteral("E_P%1Qty").arg(n));
        E_PQty[i]->setLayoutDirection(Qt::LeftToRight);
        // The number is cut to 100 as soon as the box is left; Validate calls the same method
        // again for the case that the dialog is confirmed straight from the box.
        connect(E_PQty[i], &QLineEdit::editingFinished, this, [this, i] { clampCopies(i); });
        // Has to come after the four widgets are made, since it acts on them at once: with the
        // tick off they start disabled. The picker button is switched with the rest but has no
        // text to empty.
        switchesOn(CH_P[i], {Co_PName[i], Cx_RepName[i], B_RepName[i], E_PQty[i]});
    }

    // Makes one device of the station, a tick and the port list it turns on. The two widgets are
    // handed back through the reference arguments, so that Validate can later check the members as
    // pairs.
    const auto device = [this](const char* caption, const char* column, const char* portCaption, const char* portColumn,
                               const char* tickName, const char* portName, QCheckBox*& tick, QComboBox*& port) {
        tick = Row({}, QString::fromLatin1(column), ui::Named(new QCheckBox(QString::fromUtf8(caption), this), tickName),
                   TFieldKind::Boolean);
        port = Row(QString::fromUtf8(portCaption), QString::fromLatin1(portColumn), ui::Named(portList(this), portName),
                   TFieldKind::Choice);
        switchesOn(tick, {port});
    };
    device("آيا به کشوي پول برقي متصل است؟", "MoneyBox_IsActive", "پورت صندوق پول :", "MoneyBox_Port", "Ch_MoneyBox",
           "E_CHPort", Ch_MoneyBox, E_CHPort);
    device("آيا به صفحه نمايشگر متصل است ؟", "Display_IsActive", "پورت  نمايشگر :", "Display_Port", "Ch_Display", "E_DPort",
           Ch_Display, E_DPort);
    device("آيا به ترازو متصل است؟", "Balance_IsActive", "پـورت تــرازو ؟", "Balance_Port", "Ch_Balance", "E_BPort", Ch_Balance,
           E_BPort);

    // The warehouses and parties the user may see, by name and code.
    L_Anbar = Row(QStringLiteral(" انبــــار پيش فرض:"), QStringLiteral("Defult_A_Code"),
                  ui::Named(new ui::LookupBox(this), "L_Anbar"), TFieldKind::Choice);
    L_Anbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                           {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("كد انبار")}});
    // The default warehouse and the default buyer may both be left empty or emptied again;
    // Validate does not ask for them.
    L_Anbar->SetClearable(true);
    L_Coustomer = Row(QStringLiteral(" خريدار پيش فرض :"), QStringLiteral("Defult_G_Code"),
                      ui::Named(new ui::LookupBox(this), "L_Coustomer"), TFieldKind::Choice);
    L_Coustomer->SetListSource(&FDM1->TGuys, QStringLiteral("Guy_Code"), QStringLiteral("G_Name"),
                               {{QStringLiteral("G_Name"), QStringLiteral("نام خريدار")}, {QStringLiteral("Guy_Code"), QStringLiteral("كد خريدار")}});
    L_Coustomer->SetClearable(true);

    Require(E_ChName, QStringLiteral(" لطفا نام صندوق را وارد كنيد "));
    Require(E_PCName, QStringLiteral(" لطفا نام كامپيوتر را وارد كنيد "));
    SetFirstBox(E_ChName);
    AskOnLeave(E_ChName);
    enterTo(E_ChName, E_ChPlace, true);
    enterTo(E_PCName, E_chIp, true);
    enterTo(L_Coustomer, nullptr);  // the last field confirms
}

// Fills each group to three digits, 5 to 005, so that it takes up all three positions of the mask.
// A text without exactly four groups, an empty one for instance, is given back unchanged.
QString TFPos_NE::PaddedAddress(const QString& stored)
{
    const QStringList parts = stored.trimmed().split(u'.');
    if (parts.size() != 4)
        return stored;
    QStringList padded;
    for (const QString& g : parts)
        padded << g.rightJustified(3, u'0');
    return padded.join(u'.');
}

bool TFPos_NE::AddressOf(const QString& shown, QString& stored)
{
    // A blank position reads as 0: a group typed short ("1" then the point) is that number.
    QStringList groups = shown.split(u'.');
    // Missing groups are added as empty ones and so count as 0 as well, which lets the loop below
    // read four groups whatever the text was.
    while (groups.size() < 4)
        groups << QString();
    QStringList padded;
    for (int g = 0; g < 4; ++g) {
        QString digits = groups[g];
        digits.remove(u'_').remove(u' ');
        padded << digits.rightJustified(3, u'0').left(3);
    }
    // A group shown as "1__" has become "001" by now. NormalizeIpAddress rewrites the padded text
    // in place, and its result is the range check that Validate relies on.
    stored = padded.join(u'.');
    return NormalizeIpAddress(stored);
}

void TFPos_NE::PickReport(int i)
{
    // An empty name means that nothing was picked; the box then keeps what it had.
    if (const QString name = PickReportFileName(this); !name.isEmpty())
        Cx_RepName[i]->setText(name);
}

// True means that the number was cut and the user told: 250 gives the message, 100 in the box and
// true, while 100 itself gives false. An empty box reads as 0 and gives false too, so the caller
// has to test for a missing number separately.
bool TFPos_NE::clampCopies(int i)
{
    if (E_PQty[i]->text().trimmed().toInt() <= 100)
        return false;
    ShowMsg(kOutOfRange);
    E_PQty[i]->setText(QStringLiteral("100"));
    return true;
}

// Checks the page shown and nothing else. A refusal shows its text on the box concerned and
// returns false at the first problem found. The group and terminal pages have no rule here; the
// work of the latter is checked in AddTerminal.
bool TFPos_NE::Validate()
{
    if (Shown == PageSchedule)
        return validateSchedule();
    if (Shown == PageCashier) {
        // Both boxes are emptied, not only the second: the characters are hidden, so the user
        // can't tell which of the two was mistyped.
        if (E_ChrPass->text() != E_ChrRPas->text()) {
            E_ChrPass->clear();
            E_ChrRPas->clear();
            return Refuse(E_ChrPass, QStringLiteral("رمز ورود و تکرار آن يکسان نيست . لطفا مجددا وارد كنيد"));
        }
        if (!L_Level->HasChoice())
            return Refuse(L_Level, QStringLiteral(" لطفا سطح دسترسي  صندوقدار را وارد كنيد "));
        // A percent is at most 100 (the table holds no more).
        if (E_MaxFree && E_MaxFree->TryValue().value_or(Currency()).Raw() > Currency(100).Raw())
            return Refuse(E_MaxFree, kOutOfRange);
        return true;
    }
    if (Shown != PageStation)
        return true;
    QString address;
    // The address is tested in two steps to give two texts. An untouched box yields four zero
    // groups, which are in range but mean that nothing was entered; a group that is out of range
    // gets the "not correct" text.
    const bool inRange = AddressOf(E_chIp->displayText(), address);
    if (inRange && address == QLatin1String("0.0.0.0"))
        return Refuse(E_chIp, QStringLiteral(" لطفا آدرس شبكه صندوق را وارد كنيد "));
    if (!inRange)
        return Refuse(E_chIp, QStringLiteral("آدرس شبکه صحيح نمي باشد"));
    const char* noPrinter[] = {"نام پرينتر يك را انتخاب كنيد", "نام پرينتر دو را انتخاب كنيد"};
    const char* noCopies[] = {" تعداد چاپ پرينتر يك را وارد كنيد", " تعداد چاپ پرينتر دو را وارد كنيد"};
    for (int i = 0; i < 2; ++i) {
        // A printer that is not ticked is passed over, as switchesOn has emptied its boxes and
        // nothing is required of them.
        if (!CH_P[i]->isChecked())
            continue;
        if (Co_PName[i]->currentText().trimmed().isEmpty())
            return Refuse(Co_PName[i], QString::fromUtf8(noPrinter[i]));
        // The cut comes before the test for a missing number. It only shows a message, so the
        // focus is set here, and the confirm stops to let the user see the 100 that now stands in
        // the box.
        if (clampCopies(i)) {
            E_PQty[i]->setFocus();
            return false;
        }
        if (E_PQty[i]->text().trimmed().toInt() <= 0)
            return Refuse(E_PQty[i], QString::fromUtf8(noCopies[i]));
        if (Cx_RepName[i]->text().trimmed().isEmpty()) {
            Refuse(Cx_RepName[i], QStringLiteral("نام گزارش را انتخاب نمائيد."));
            // The picker opens right after the refusal. Even when a report is chosen there the
            // answer stays false, and the user confirms once more.
            PickReport(i);
            return false;
        }
    }
    const std::pair<QCheckBox*, QComboBox*> devices[] = {{Ch_MoneyBox, E_CHPort}, {Ch_Display, E_DPort}, {Ch_Balance, E_BPort}};
    const char* noPort[] = {" لطفا پورت صندوق پول را وارد كنيد", " لطفا پورت صفحه نمايشگر را وارد كنيد",
                            "لطفا پورت تــرازو را وارد كنيد"};
    // A ticked device needs a port. The lists are not editable, so an index below 0 means that
    // none was chosen.
    for (int d = 0; d < 3; ++d)
        if (devices[d].first->isChecked() && devices[d].second->currentIndex() < 0)
            return Refuse(devices[d].second, QString::fromUtf8(noPort[d]));
    return true;
}

void TFPos_NE::buildTerminalPage()
{
    // Adding and removing are written at once, so this page has nothing to confirm and shows no OK
    // button.
    B_Ok->hide();
    auto* p = new QWidget(PageControl);
    PageControl->addWidget(p);
    PageControl->setCurrentWidget(p);
    auto* root = new QVBoxLayout(p);
    auto* head = new QFormLayout;
    L_ChCode = ui::Named(new QLabel(p), "L_ChCode");
    L_ChName = ui::Named(new QLabel(p), "L_ChName");
    // Beside their captions, whatever the direction of the text.
    for (QLabel* l : {L_ChCode, L_ChName})
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    head->addRow(QStringLiteral("کد ایستگاه فروش :"), L_ChCode);
    head->addRow(QStringLiteral("نام ایستگاه فروش :"), L_ChName);
    root->addLayout(head);

    MsP2P.SetConnection(&FDM1->MSConnection1);
    // The LEFT JOIN keeps a terminal in the list when no bank has its account code; it then shows
    // without a bank name and can still be removed. The kind and port kind are turned into
    // captions here, so a new kind needs a line in this statement as well as in kTerminalKinds.
    MsP2P.SetSQL(QStringLiteral(
        "SELECT b.B_Name, p.Chp2p_rID, p.B_AccCode, p.P2P_PortID, p.P2P_BaudRate, p.P2P_IsActive, "
        "CASE p.P2P_Kind WHEN 'MT' THEN 'ملت' WHEN 'MI' THEN 'بانک ملت - پروتکل 3' WHEN 'PA' THEN 'پارسیان' "
        "WHEN 'CT' THEN 'شهر' WHEN 'AP' THEN 'آسان پرداخت' WHEN 'SA' THEN 'ایران کیش' "
        "WHEN 'SP' THEN 'پرداخت الکترونیک سپهر' WHEN 'SM' THEN 'بانک سداد - ملی' END AS KindCaption, "
        "CASE p.P2P_PortKind WHEN 'C' THEN 'پورت COM' WHEN 'L' THEN 'شبکه' END AS PortKindCaption "
        "FROM dbo.Cash_P2P p LEFT JOIN dbo.Bank b ON b.B_Acc_Code = p.B_AccCode "
        "WHERE p.Ch_Code = :Ch_Code ORDER BY p.Chp2p_rID"));
    MsBank.SetConnection(&FDM1->MSConnection1);
    // Accounts that already have a terminal at this station are left out, so an account moves from
    // this list to the other when it is added and comes back when its terminal is removed.
    MsBank.SetSQL(QStringLiteral(
        "SELECT b.B_Code, b.B_Name, b.B_Acc_Code, b.B_Jary, b.B_Shobe FROM dbo.Bank b "
        "WHERE dbo.SessionSees('Vi_Bank', :ViBank, b.B_Code) AND NOT EXISTS (SELECT 1 FROM dbo.Cash_P2P p "
        "WHERE p.Ch_Code = :Ch_Code AND p.B_AccCode = b.B_Acc_Code) ORDER BY b.B_Code"));

    auto* lists = new QHBoxLayout;
    const auto titled = [p](const QString& caption, QWidget* w) {
        auto* box = new QGroupBox(caption, p);
        auto* l = new QVBoxLayout(box);
        l->addWidget(w);
        return box;
    };
    G_Bank = ui::Named(new grid::GridView(p), "G_Bank");
    G_Bank->SetDataSet(&MsBank);
    G_Bank->SetColumns({{QStringLiteral("B_Code"), QStringLiteral("کد بانک"), 60, true, true},
                        {QStringLiteral("B_Name"), QStringLiteral("نام بانک"), 120, true, true},
                        {QStringLiteral("B_Acc_Code"), QStringLiteral("کد حساب"), 100, true, true}});
    G_P2P = ui::Named(new grid::GridView(p), "G_P2P");
    G_P2P->SetDataSet(&MsP2P);
    G_P2P->SetColumns({{QStringLiteral("P2P_IsActive"), QStringLiteral("فعال"), 40, true, true},
                       {QStringLiteral("P2P_PortID"), QStringLiteral("پورت"), 100, true, true},
                       {QStringLiteral("PortKindCaption"), QStringLiteral("نوع ارتباط"), 70, true, true},
                       {QStringLiteral("KindCaption"), QStringLiteral("نوع دستگاه"), 130, true, true},
                       {QStringLiteral("B_Name"), QStringLiteral("نام بانک"), 100, true, true}});
    lists->addWidget(titled(QStringLiteral("انتخاب بانک"), G_Bank), 2);
    lists->addWidget(titled(QStringLiteral("بانک های انتخاب شده"), G_P2P), 3);
    root->addLayout(lists, 1);

    auto* form = new QFormLayout;
    Cb_Kind = ui::Named(new QComboBox(p), "Cb_Kind");
    // The code is kept as the item's data and is what gets stored. It is the same two-letter kind
    // that SendToPosTerminal branches on, so the caption may be changed freely but the code may
    // not.
    for (const auto& [caption, code] : kTerminalKinds)
        Cb_Kind->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    Cb_Kind->setCurrentIndex(-1);
    Cb_PortKind = ui::Named(new QComboBox(p), "Cb_PortKind");
    // L and C are the port kinds as SendToPosTerminal reads them, by their first character. USB is
    // not offered.
    Cb_PortKind->addItem(QStringLiteral("      شبکه"), QStringLiteral("L"));
    Cb_PortKind->addItem(QStringLiteral("      پورت Com"), QStringLiteral("C"));
    Cb_PortKind->setCurrentIndex(-1);
    L_Addr = new QLabel(p);
    L_Band = new QLabel(p);
    E_Addr = ui::Named(new ui::LatinEdit(p, 100), "E_Addr");
    E_Addr->setLayoutDirection(Qt::LeftToRight);
    E_Band = ui::Named(new ui::DigitEdit(p, 6), "E_Band");
    E_Band->setLayoutDirection(Qt::LeftToRight);
    Rg_Active = ui::Named(new ui::RadioGroup(QStringLiteral("  قابل انتخاب در دريافت وجه  "),
                                             {QStringLiteral("فعال جهت انتخاب"), QStringLiteral("غير فعال جهت انتخاب")}, p),
                          "Rg_Active");
    // Item 0 is "active", so a new terminal can be chosen for payments unless the user says
    // otherwise.
    Rg_Active->SetItemIndex(0);
    form->addRow(QStringLiteral("نوع دستگاه :"), Cb_Kind);
    form->addRow(QStringLiteral("نوع ارتباط :"), Cb_PortKind);
    form->addRow(L_Addr, E_Addr);
    form->addRow(L_Band, E_Band);
    form->addRow(Rg_Active);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    B_Add = ui::Named(new QPushButton(QStringLiteral("اضافه"), p), "B_Add");
    B_Remove = ui::Named(new QPushButton(QStringLiteral("حذف"), p), "B_Remove");
    for (QPushButton* b : {B_Add, B_Remove}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);
    connect(B_Add, &QPushButton::clicked, this, &TFPos_NE::AddTerminal);
    connect(B_Remove, &QPushButton::clicked, this, &TFPos_NE::RemoveTerminal);
    connect(Cb_PortKind, &QComboBox::currentIndexChanged, this, &TFPos_NE::portKindChanged);
    // The captions have no text yet, and the list was reset before the signal was connected, so
    // the first call is made by hand. With nothing chosen the network captions are shown.
    portKindChanged();
    // Enter walks the bank list, the two lists (opened), the address, the band and the
    // choice; Enter on the choice adds.
    enterTo(G_Bank, Cb_Kind);
    enterTo(Cb_Kind, Cb_PortKind);
    enterTo(Cb_PortKind, E_Addr);
    enterTo(E_Addr, E_Band);
    enterTo(E_Band, Rg_Active->Button(0));
    // Both choices lead to the add button, and eventFilter takes that target as the order to add,
    // not as a place to move the focus to.
    for (int i = 0; i < Rg_Active->Count(); ++i)
        enterTo(Rg_Active->Button(i), B_Add);
    SetFirstBox(G_Bank);
}

// The same two boxes serve both port kinds and only their captions change. For C they hold the
// port name and the baud rate, for L the address and the TCP port. Whatever is typed goes into the
// same two columns, so a change of port kind leaves the text standing.
void TFPos_NE::portKindChanged()
{
    const bool serial = Cb_PortKind->currentData().toString() == QLatin1String("C");
    L_Addr->setText(serial ? QStringLiteral("نام پورت COM :") : QStringLiteral("آدرس IP  دستگاه پوز :"));
    L_Band->setText(serial ? QStringLiteral("پهنای باند  :") : QStringLiteral("پورت ارتباط با دستگاه :"));
}

// Belongs to the terminal page, where the two labels exist. The constructor only prepares the
// statements; the lists are read here for the first time, and AddTerminal stores the code kept
// here.
void TFPos_NE::SetStation(const QString& code, const QString& name)
{
    station_ = code;
    L_ChCode->setText(code);
    L_ChName->setText(name);
    readTerminals();
}

void TFPos_NE::readTerminals()
{
    TryDatabase(objectName(), {}, [this] {
        MsP2P.ParamByName(u"Ch_Code").SetAsString(station_);
        MsBank.ParamByName(u"Ch_Code").SetAsString(station_);
        // The user's bank visibility, as the company's bank list applies it.
        MsBank.ParamByName(u"ViBank").SetAsString(Edition() == u"RAVUDU" ? QStringLiteral("ALL") : Session().VisBank);
        // Both lists are read again together, since each terminal added or removed changes the
        // banks still offered as well.
        MsP2P.Reopen();
        MsBank.Reopen();
    });
}

void TFPos_NE::AddTerminal()
{
    // The account comes from the current row of the bank list. When that list is empty there is
    // nothing to add, and Enter or the button does nothing.
    if (MsBank.IsEmpty())
        return;
    if (Cb_Kind->currentIndex() < 0) {
        Refuse(Cb_Kind, QStringLiteral("نوع دستگاه را مشخص نمائید"));
        // The list is opened after the refusal, so the missing choice can be made at once.
        Cb_Kind->showPopup();
        return;
    }
    if (Cb_PortKind->currentIndex() < 0) {
        Refuse(Cb_PortKind, QStringLiteral("نوع ارتباط را مشخص نمائید"));
        Cb_PortKind->showPopup();
        return;
    }
    if (E_Addr->text().trimmed().isEmpty()) {
        Refuse(E_Addr, QStringLiteral("پورت ارتباطی و یا Ip  دستگاه را وارد نمائید."));
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("Ch_Code"), station_);
    rec.Set(QStringLiteral("Bank_Acc"), MsBank.FieldByName(u"B_Acc_Code").AsString());
    rec.Set(QStringLiteral("P2P_Kind"), Cb_Kind->currentData());
    rec.Set(QStringLiteral("P2P_PortKind"), Cb_PortKind->currentData());
    rec.Set(QStringLiteral("P2P_PortID"), E_Addr->text().trimmed());
    const QString band = E_Band->text().trimmed();
    // An empty box is stored as NULL. For a network terminal FindPosTerminal reads that as 0 and
    // takes the default of the kind, such as 17000 for AP.
    rec.Set(QStringLiteral("P2P_BaudRate"), band.isEmpty() ? QVariant() : QVariant(band.toInt()));
    // Only item 1 means inactive; any other state of the group, no choice included, is stored as
    // active.
    rec.Set(QStringLiteral("P2P_IsActive"), Rg_Active->ItemIndex() != 1);
    const TOpResult r = RunOperation(kNewCashP2P, rec, objectName());
    // After a failure the boxes keep what was typed, so the user can correct it and add again.
    // They are emptied only once the terminal is stored.
    if (!r.Ok())
        return;
    readTerminals();
    ShowMsg(kNewCashP2P.done);
    Cb_Kind->setCurrentIndex(-1);
    Cb_PortKind->setCurrentIndex(-1);
    E_Addr->clear();
    E_Band->clear();
    // Back to the bank list, where the Enter walk begins, for the next terminal. The active choice
    // is not reset and carries over to it.
    G_Bank->setFocus();
}

void TFPos_NE::RemoveTerminal()
{
    if (MsP2P.IsEmpty())
        return;
    // Any answer other than yes, closing the question included, leaves the terminal in place.
    if (AskMsg(QStringLiteral("آیا مطمئن به حذف هستید؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TRecord rec;
    // The row is deleted by its own id, so other terminals of the same account, at this station or
    // elsewhere, are not touched.
    rec.Set(QStringLiteral("Chp2p_rID"), MsP2P.FieldByName(u"Chp2p_rID").AsInteger());
    if (!RunOperation(kDelCashP2P, rec, objectName()).Ok())
        return;
    readTerminals();
    ShowMsg(kDelCashP2P.done);
}

namespace {

const QString kSlotTakenText = QStringLiteral("بازه زماني وارد شده قبلا استفاده شده است");
const QString kBadScheduleDate = QStringLiteral("تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد ");

// A time box "hh:nn:ss", typed left to right in its mask.
QLineEdit* slotTimeBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    // With this mask a half-typed time stays in the box as it is; whether it is a real time is
    // decided by IsSlotTime in CheckSlot. 25:00:00 can be typed here and is refused there.
    e->setInputMask(QStringLiteral("99:99:99;_"));
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return e;
}

// The colons of the mask belong to the text of the box, so an untouched box is not an empty
// string. A digit is looked for instead.
bool slotTimeTyped(const QLineEdit* time)
{
    const QString t = time->text();
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

void TFPos_NE::buildSchedulePage()
{
    auto* p = ui::Named(new QWidget(PageControl), "Tb_Schedule");
    PageControl->addWidget(p);
    PageControl->setCurrentWidget(p);
    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    auto* root = new QVBoxLayout(p);
    auto* head = ui::Named(new QGroupBox(QStringLiteral(" تعريف زمانبندي                "), p), "Gb_Schedule");
    auto* form = new QFormLayout(head);
    RowsInto(form);
    E_SHName = Row(QStringLiteral("نــام زمانبندي :"), QStringLiteral("PS_HName"), ui::Named(new QLineEdit(head), "E_SHName"),
                   TFieldKind::Text);
    E_SHDesc = Row(QStringLiteral("شرح زمانبندي :"), QStringLiteral("PS_Desc"), ui::Named(new QLineEdit(head), "E_SHDesc"),
                   TFieldKind::Text);
    E_Azdate = Row(QStringLiteral("از تــاريـخ :"), QStringLiteral("PS_AzDate"),
                   ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "E_Azdate"),
                   TFieldKind::SolarDate);
    E_Tadate = Row(QStringLiteral("تــا تــاريـخ :"), QStringLiteral("PS_TaDate"),
                   ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "E_Tadate"),
                   TFieldKind::SolarDate);
    root->addWidget(head);

    auto* slotBox = ui::Named(new QGroupBox(QStringLiteral(" مشخصات نوبت                    "), p), "Gb_Slot");
    auto* slotLayout = new QVBoxLayout(slotBox);
    auto* slotForm = new QFormLayout;
    RowsInto(slotForm);
    E_NobatName = Row(QStringLiteral("نــام نوبت زمانبندي "), QStringLiteral("PS_DName"),
                      ui::Named(new QLineEdit(slotBox), "E_NobatName"), TFieldKind::Text);
    E_NobatName->setMaxLength(60);
    E_AzTime = Row(QStringLiteral("از ساعت :"), QStringLiteral("PS_AzTime"), slotTimeBox(slotBox, "E_AzTime"), TFieldKind::Text);
    E_TaTime = Row(QStringLiteral("تا ساعت :"), QStringLiteral("Ps_TaTime"), slotTimeBox(slotBox, "E_TaTime"), TFieldKind::Text);
    slotLayout->addLayout(slotForm);
    auto* buttons = new QHBoxLayout;
    B_AddSlot = ui::Named(new QPushButton(QStringLiteral("اضافه"), slotBox), "B_AddSlot");
    B_RemoveSlot = ui::Named(new QPushButton(QStringLiteral("حذف"), slotBox), "B_RemoveSlot");
    for (QPushButton* b : {B_AddSlot, B_RemoveSlot}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    slotLayout->addLayout(buttons);
    // The order of these fields is fixed by their readers: AppendRecord fills them, and CheckSlot
    // and Store read them, by position, with 0 the name, 1 the start and 2 the end. The table
    // lives in memory; nothing is stored until the dialog is confirmed.
    MsSlots.AddField(QStringLiteral("PS_Name"), db::FieldKind::String);
    MsSlots.AddField(QStringLiteral("AzTime"), db::FieldKind::String);
    MsSlots.AddField(QStringLiteral("TaTime"), db::FieldKind::String);
    MsSlots.CreateTable();
    G_Slots = grid::NewBoundGrid(slotBox, "G_Slots", &MsSlots,
                                 {{QStringLiteral("PS_Name"), QStringLiteral("نام نوبت"), 200, true, true},
                                  {QStringLiteral("AzTime"), QStringLiteral("از زمان"), 90, true, true},
                                  {QStringLiteral("TaTime"), QStringLiteral("تا زمان"), 90, true, true}});
    slotLayout->addWidget(G_Slots, 1);
    root->addWidget(slotBox, 1);
    connect(B_AddSlot, &QPushButton::clicked, this, &TFPos_NE::AddSlot);
    connect(B_RemoveSlot, &QPushButton::clicked, this, &TFPos_NE::RemoveSlot);
    // Enter walks the boxes that are on, then adds the slot (when adding is on) or confirms.
    for (QWidget* w : std::initializer_list<QWidget*>{E_SHName, E_SHDesc, E_Azdate, E_Tadate, E_NobatName, E_AzTime, E_TaTime})
        enterTo(w, nullptr);
    AskOnLeave(E_SHName);
    // The page starts as a new schedule, so it is in a usable state even before the opener names
    // another kind.
    SetScheduleKind(NewSchedule, 0, 0);
}

// Sets what the page is opened for. A new schedule has everything on; EditSchedule has only the
// name, description and dates; AddSlots has the slot boxes, the list and its buttons; EditSlot has
// the slot boxes alone. spid is the row of the schedule and sid that of the slot being edited, and
// CheckSlot and Store use both or the first of them, so this has to be called before the user can
// enter anything.
void TFPos_NE::SetScheduleKind(int k, int spid, int sid)
{
    kind = k;
    SPID = spid;
    SID = sid;
    const bool head = k == NewSchedule || k == EditSchedule;
    const bool slot = k != EditSchedule;
    const bool list = k == NewSchedule || k == AddSlots;
    for (QWidget* w : std::initializer_list<QWidget*>{E_SHName, E_SHDesc, E_Azdate, E_Tadate})
        w->setEnabled(head);
    for (QWidget* w : std::initializer_list<QWidget*>{E_NobatName, E_AzTime, E_TaTime})
        w->setEnabled(slot);
    for (QWidget* w : std::initializer_list<QWidget*>{B_AddSlot, B_RemoveSlot, G_Slots})
        w->setEnabled(list);
    // The first box depends on the kind, because a disabled box can't take the focus.
    SetFirstBox(head ? static_cast<QWidget*>(E_SHName) : E_NobatName);
    AskOnLeave(head ? static_cast<QWidget*>(E_SHName) : E_NobatName);
    // A fresh list at each opening; the stored slots shown where the kind shows them.
    MsSlots.CreateTable();
    // AddSlots does not list the slots already stored: Store sends the whole list as slots to add,
    // so they would be sent a second time. CheckSlot reads them from the database instead.
    if (k == EditSchedule || k == EditSlot) {
        TryDatabase(objectName(), {}, [this] {
            const db::Result rows = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT PS_DName, PS_AzTime, Ps_TaTime FROM dbo.D_Pos_Schedule WHERE P_RowId = $1 ORDER BY Row_Id"),
                {SPID});
            for (const auto& r : rows.rows)
                MsSlots.AppendRecord({r.at(0), r.at(1), r.at(2)});
        });
        MsSlots.First();
    }
}

// Checks the slot in the boxes, first its name and times, then against other slots. AddSlot uses
// it before a slot enters the list, and validateSchedule uses it for the one slot of EditSlot.
bool TFPos_NE::CheckSlot()
{
    const QString name = E_NobatName->text().trimmed();
    if (name.isEmpty())
        return Refuse(E_NobatName, QStringLiteral(" لطفا نام نوبت را وارد كنيد. "));
    if (!slotTimeTyped(E_AzTime) || !pos_slots::IsSlotTime(E_AzTime->text()))
        return Refuse(E_AzTime, QStringLiteral(" لطفازمان شروع را وارد كنيد"));
    if (!slotTimeTyped(E_TaTime) || !pos_slots::IsSlotTime(E_TaTime->text()))
        return Refuse(E_TaTime, QStringLiteral("لطفا زمان پايان را وارد كنيد"));
    const QString az = E_AzTime->text(), ta = E_TaTime->text();
    // Ends that touch count as a collision: after 08:00:00 to 12:00:00, a slot from 12:00:00 to
    // 16:00:00 is refused and one from 12:00:01 is accepted.
    bool taken = false;
    // The slots of the list being entered (a new schedule's, or those added together).
    if (kind == NewSchedule || kind == AddSlots)
        for (int i = 0; i < MsSlots.ViewRowCount() && !taken; ++i)
            taken = pos_slots::SlotsCollide(az, ta, MsSlots.ViewValue(i, 1).toString(), MsSlots.ViewValue(i, 2).toString());
    // The stored slots of the schedule, the one being edited excepted.
    if (!taken && (kind == AddSlots || kind == EditSlot)) {
        bool read = TryDatabase(objectName(), {}, [&] {
            // Row_Id <> $2 leaves out the slot being edited; compared with its own stored times,
            // it would collide with itself whenever the new times overlap the old.
            const db::Result rows = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT PS_AzTime, Ps_TaTime FROM dbo.D_Pos_Schedule WHERE P_RowId = $1 AND Row_Id <> $2"),
                {SPID, SID});
            for (const auto& r : rows.rows)
                taken = taken || pos_slots::SlotsCollide(az, ta, r.at(0).toString(), r.at(1).toString());
        });
        // When the stored slots could not be read the slot is not accepted, since a collision
        // can't be ruled out.
        if (!read)
            return false;
    }
    if (taken)
        return Refuse(E_AzTime, kSlotTakenText);
    return true;
}

void TFPos_NE::AddSlot()
{
    // The Enter walk comes here as well as the button. The test for the button keeps the list
    // unchanged in the kinds that only show it.
    if (!B_AddSlot->isEnabled() || !CheckSlot())
        return;
    // The slot goes only into the list in memory. The slots added after it are checked against it,
    // and Store sends them all together on confirming.
    MsSlots.AppendRecord({E_NobatName->text().trimmed(), E_AzTime->text(), E_TaTime->text()});
    E_NobatName->clear();
    E_AzTime->clear();
    E_TaTime->clear();
    E_NobatName->setFocus();
}

void TFPos_NE::RemoveSlot()
{
    if (MsSlots.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    // The slot goes back into its boxes, to be corrected and added again.
    E_NobatName->setText(MsSlots.FieldByName(u"PS_Name").AsString());
    E_AzTime->setText(MsSlots.FieldByName(u"AzTime").AsString());
    E_TaTime->setText(MsSlots.FieldByName(u"TaTime").AsString());
    // Deleted only after its three fields have been read. Once it is out of the list the same slot
    // can be added again unchanged, without colliding with itself. Text that stood in the boxes
    // before is replaced.
    MsSlots.Delete();
    E_NobatName->setFocus();
}

// Registers where Enter goes from a box. A null next confirms the dialog, and required keeps the
// focus in the box while it is empty. A second call for the same box replaces the first. On the
// schedule page only being registered counts, as eventFilter works out the next box itself.
void TFPos_NE::enterTo(QWidget* field, QWidget* next, bool required)
{
    enterTo_.insert(field, {next, required});
    field->installEventFilter(this);
}

bool TFPos_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const auto it = enterTo_.constFind(static_cast<QWidget*>(o));
        // The keypad's own modifier is let through so that its Enter key works like the main one.
        // With Ctrl, Shift or Alt held the key is not taken here and goes on to the base class.
        if (it != enterTo_.cend() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && !(k->modifiers() & ~Qt::KeypadModifier)) {
            auto* edit = qobject_cast<QLineEdit*>(o);
            // The key is swallowed without a message: Enter does not move on from a required box
            // that is empty. Tab and the mouse still do, so the Require checks are needed all the
            // same.
            if (it->second && edit && edit->text().trimmed().isEmpty())
                return true;
            if (Shown == PageSchedule) {
                // The next box that is on; after the last the add button, when it is on.
                const QList<QWidget*> walk{E_SHName, E_SHDesc, E_Azdate, E_Tadate, E_NobatName, E_AzTime, E_TaTime};
                for (qsizetype i = walk.indexOf(static_cast<QWidget*>(o)) + 1; i < walk.size(); ++i)
                    if (walk.at(i)->isEnabled()) {
                        walk.at(i)->setFocus();
                        return true;
                    }
                // After the last box that is on, Enter adds the slot and AddSlot puts the focus
                // back on the name, so several slots can be typed in a row. In EditSchedule and
                // EditSlot the button is off and Enter confirms.
                if (B_AddSlot->isEnabled())
                    AddSlot();
                else
                    Confirm();
                return true;
            }
            // The second test matters on the other pages, where there is no add button: a null
            // target has to mean confirm there and must not match a null B_Add.
            if (it->first == B_Add && B_Add) {
                AddTerminal();
            } else if (it->first) {
                it->first->setFocus();
                // On the terminal page a combo box is opened as it gets the focus, so the walk can
                // go on with the arrow keys and Enter.
                if (auto* list = qobject_cast<QComboBox*>(it->first); list && Shown == PageTerminals)
                    list->showPopup();
            } else {
                Confirm();
            }
            return true;
        }
        // Insert in a report box opens its picker.
        for (int i = 0; i < 2; ++i)
            if (o == Cx_RepName[i] && k->key() == Qt::Key_Insert && !k->modifiers()) {
                PickReport(i);
                return true;
            }
    }
    // Keys and events not handled above go to the base class, which has its own use for them.
    return TEditDialog::eventFilter(o, e);
}

bool TFPos_NE::validateSchedule()
{
    // The slot being edited is in the boxes, not in a list, so it is checked now. Slots of the
    // other kinds were checked one by one when they were added.
    if (kind == EditSlot)
        return CheckSlot();
    if (kind == AddSlots) {
        // Text left in the slot boxes does not count, only what was added to the list. With an
        // empty list there would be nothing to store.
        if (MsSlots.IsEmpty())
            return Refuse(E_NobatName, QStringLiteral("هيچ نوبتي براي اين زمانبندي تعيين نشده است"));
        return true;
    }
    if (E_SHName->text().trimmed().isEmpty())
        return Refuse(E_SHName, QStringLiteral(" لطفا نام شيفت را وارد كنيد "));
    if (E_Azdate->IsEmpty())
        return Refuse(E_Azdate, QStringLiteral(" لطفا  تاريخ شروع را وارد كنيد "));
    if (!E_Azdate->IsValid())
        return Refuse(E_Azdate, kBadScheduleDate);
    if (!E_Tadate->IsValid())
        return Refuse(E_Tadate, kBadScheduleDate);
    // Compared as dates, and only after both have proved valid, because the conversion needs a
    // proper date. From and to may be the same day, which gives a schedule of one day.
    if (FarsiStrToDate(E_Tadate->Date()) < FarsiStrToDate(E_Azdate->Date()))
        return Refuse(E_Azdate, QStringLiteral("تاريخ شروع از تاريخ پايان بزرگتر است"));
    return true;
}

void TFPos_NE::Load(const TRecord& r)
{
    // The base class goes first: it sets the printer ticks that the loop below reads, and a tick
    // that is turned off empties its printer box, which would wipe a name set earlier.
    TEditDialog::Load(r);
    if (Shown == PageStation) {
        E_chIp->setText(PaddedAddress(r.Text(u"Ch_Ip")));
        for (int i = 0; i < 2; ++i)
            Co_PName[i]->setEditText(CH_P[i]->isChecked() ? r.Text(QStringLiteral("P%1_Name").arg(i + 1)) : QString());
    }
    if (Shown == PageGroup) {
        TickFromString(*CH_Emkan, r.Text(u"ChrG_Capability"));
        if (CH_Access)
            TickFromString(*CH_Access, r.Text(u"ChrG_Accessibility"));
    }
    // Chr_Username holds the stored form of the user name, from which the clear text is made for
    // the box. When it is empty, what the base class has loaded stays.
    if (Shown == PageCashier && !r.Text(u"Chr_Username").isEmpty())
        E_ChrUser->setText(CashierNameFromStored(r.Text(u"Chr_Username")));
}

void TFPos_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    if (Shown == PageStation) {
        QString address;
        // The result is not looked at here: Validate has tested the same text, so Store counts on
        // having been called after it.
        AddressOf(E_chIp->displayText(), address);
        r.Set(QStringLiteral("Ch_Ip"), address);
        for (int i = 0; i < 2; ++i) {
            const QString name = Co_PName[i]->currentText().trimmed();
            // An empty printer name is stored as NULL, not as an empty text. This is also what an
            // unticked printer gives, since its box was emptied.
            r.Set(QStringLiteral("P%1_Name").arg(i + 1), name.isEmpty() ? QVariant() : QVariant(name));
        }
    }
    if (Shown == PageGroup) {
        r.Set(QStringLiteral("ChrG_Capability"), StringFromTicks(*CH_Emkan));
        // A kind without the second list stores an empty text, so the column is present in the
        // record either way.
        r.Set(QStringLiteral("ChrG_Accessibility"), CH_Access ? StringFromTicks(*CH_Access) : QString());
    }
    // The reverse of what Load does: the clear name in the box is put into its stored form. The
    // clear text also stands in Chr_User, the column the box is bound to.
    if (Shown == PageCashier)
        r.Set(QStringLiteral("Chr_Username"), StoredCashierName(E_ChrUser->text()));
    if (Shown == PageSchedule) {
        // Three lists side by side, in which place i of each belongs to the same slot. They have
        // to be filled in one pass and stay equally long. For EditSchedule and EditSlot they
        // remain empty although the page lists the stored slots, so those are not sent again as
        // new ones.
        QStringList names, az, ta;
        if (kind == NewSchedule || kind == AddSlots)
            for (int i = 0; i < MsSlots.ViewRowCount(); ++i) {
                names << MsSlots.ViewValue(i, 0).toString();
                az << MsSlots.ViewValue(i, 1).toString();
                ta << MsSlots.ViewValue(i, 2).toString();
            }
        r.Set(QStringLiteral("Slot_Names"), db::ArrayText(names));
        r.Set(QStringLiteral("Slot_AzTimes"), db::ArrayText(az));
        r.Set(QStringLiteral("Slot_TaTimes"), db::ArrayText(ta));
        r.Set(QStringLiteral("P_RowId"), SPID);
        // The times in the boxes go along in every kind. EditSlot is the one that needs them,
        // because its slot is in the boxes and not in the arrays.
        r.Set(QStringLiteral("PS_AzTime"), E_AzTime->text());
        r.Set(QStringLiteral("Ps_TaTime"), E_TaTime->text());
    }
}
