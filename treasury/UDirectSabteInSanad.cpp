/*
 * Posts a two-sided entry straight into a voucher: an expense or income against a counter account,
 * or a transfer between two accounts. TDirectEntry holds the pages, one shared by expense and
 * income and one for each row of kTransferSpecs, and SetUpKind picks the page and opens its lists.
 * Saving runs through PassChecks, which fills AccBedehkar and AccBestankar, then PostingRecord and
 * Posting, which turn the page into the operation's arguments and messages. TFDirectSabteInSanad
 * adds the kind buttons, the choice of voucher and the leaving question. Most methods read
 * whichever page is current, so the page must be shown before they are called.
 */
#include "treasury/UDirectSabteInSanad.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "ledger/UFindCode.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UDefined_Value.h"
#include "treasury/UTreasury.h"
#include "treasury/UTreasuryAccounts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using K = KindOfFormDirectSabtInSanad;

const QString kMsgNoSides = QStringLiteral("لطفا ابتدا طرفين حساب را انتخاب نماييد");
const QString kMsgNoHeadingNote = QStringLiteral("لطفا ابتدا شرح حساب را وارد نماييد");
const QString kMsgBadDateHD = QStringLiteral("لطفاً يک تاريخ معتبر براي تاريخ ثبت وارد نماييد");
const QString kMsgNoAmount = QStringLiteral("مبلغي که ميخواهيد با آن سند ثبت نماييد نمي توان کوچکتر يا برابر صفر باشد");
const QString kMsgNoNote = QStringLiteral("لطفا ابتدا شرح را وارد نماييد");
const QString kMsgBadDateCash = QStringLiteral("لطفاً يک تاريخ معتبر براي تاريخ ثبت واريز نقدي وارد نماييد");
const QString kMsgBadDateMove = QStringLiteral("لطفاً يک تاريخ معتبر براي تاريخ ثبت انتقال وجه وارد نماييد");
const QString kMsgNoParties =
    QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
const QString kMsgSameAsSource = QStringLiteral("اين طرف حساب به عنوان حساب مبدا انتخاب شده است.");
const QString kMsgSameAsDestination = QStringLiteral("اين حساب به عنوان حساب مقصد انتخاب شده است.");
const QString kCaptionMain = QStringLiteral("عمليات حسابداري خودکار ");
const QString kWordCash = QStringLiteral("صندوق");
const QString kWordBank = QStringLiteral("بانک");
const QString kWordAccount = QStringLiteral("حساب");

// The form a name is searched in: ي and ك as ی and ک (one character for one, so the
// places are the name's own).
QString searchForm(const QString& s)
{
    QString out = s;
    out.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9));
    return out;
}

// What each transfer page is: its controls' names, its captions and its sides.
struct TTransferSpec {
    K kind;
    const char* page;
    const char* fromLookup;
    const char* fromCode;
    const char* fromCaption;
    // Decides whether the side lists bank accounts or cash boxes. The account-to-account page
    // fills its sides from a picker, so its false values choose no list.
    bool fromBank;
    const char* toLookup;
    const char* toCode;
    const char* toCaption;
    bool toBank;
    const char* date;
    const char* price;
    const char* fish;
    const char* desc;
    const char* cost;   // "" without a bank charge
    const char* fishCaption;
    const char* dateCaption;
    const char* saveCaption;
};

// The from side is the one credited and the to side the one debited when the entry is posted. The
// pages are built in the order of these rows but looked up by kind or by widget, so a row may be
// moved without harm.
const TTransferSpec kTransferSpecs[] = {
    {K::Fs_VarizS2B, "Tb_S2B", "Lookup_Sandogh", "L_Sandogh", "انتخاب صندوق:", false, "Lookup_Bank", "L_Bank", "انتخاب بانک:",
     true, "TaEdit", "C_MABLAGH", "T_SH_FISH", "T_SHARH", "", "شماره حواله انتقال :", "تاريخ انتقال وجه :", " ثبت   Ctrl+S"},
    {K::Fs_VarizB2B, "Tb_B2B", "LookUp_Bank1", "L_Bank1", "انتخاب بانک مبدا :", true, "Lookup_Bank2", "L_Bank2",
     "انتخاب بانک مقصد :", true, "CX_Date", "Cx_Price", "Cx_Fish", "T_Desc", "Cx_B2BCost", "شماره تراکنش انتقال :",
     "تاريخ انتقال وجه :", "ثبت     Ctrl+S"},
    {K::Fs_VarizB2S, "Tb_B2S", "Cx_Bank", "Cx_LBank", "انتخاب بانک:", true, "Cx_Sandogh", "Cx_LSandogh", "انتخاب صندوق:", false,
     "BSDate", "BsPrice", "BsFish", "BsDesc", "Cx_B2SCost", "شماره تراکنش انتقال:", "تاريخ انتقال وجه :", "ثبت    Ctrl+S"},
    {K::Fs_VarizS2S, "Tb_S2S", "LookUp_Sandogh1", "L_Sandogh1", "انتخاب صندوق مبدا :", false, "LookUp_Sandogh2", "L_Sandogh2",
     "انتخاب صندوق مقصد:", false, "SDate", "SPrice", "SFish", "SDesc", "", "شماره برگه :", "تاريخ انتقال وجه  :",
     "ثبت   Ctrl+S"},
    {K::FS_Hesab, "Tb_H2H", "BE_Hesab1", "Hesab1", "حساب مبدا (بستانکار) :", false, "BE_Hesab2", "Hesab2",
     "حساب مقصد (بدهکار) :", false, "HDate", "HPrice", "HFish", "HDesc", "", "شماره برگه:", "تاريخ انتقال وجه : ",
     "ثبت   Ctrl+S"},
};

ui::CurrencyEdit* amountBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(0);
    e->SetThousandKey(true);
    e->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute pins the figures to the physical right edge; without it Qt would mirror the
    // alignment when the layout direction is right to left.
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    return e;
}

ui::SolarDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new ui::SolarDateEdit(parent, ui::SolarDateEdit::Entry::MonthAndDay), name);
    e->setInputMask(QStringLiteral("9999/99/99"));
    e->setLayoutDirection(Qt::LeftToRight);
    // Today is only the starting value. ResetPage does not touch the date, so a date typed for one
    // entry stays for the next.
    e->SetDate(DateToFarsiStr(sys::Clock::Today()));
    return e;
}

QLabel* codeLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    // The code beside its caption, whatever direction its digits give it.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    // Room for fourteen digits is kept from the start, so the row does not shift when a code
    // appears or is cleared.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));
    return l;
}

// The argument names must match the keys that PostingRecord fills. The three outputs come back
// under the names of three arguments: the first two give the numbers in the success message, and
// DS_ID tells the print which entry to take.
const TOperation kSabteDirect{
    .procedure = QStringLiteral("Sabte_DirectInSanad;1"),
    .args = {TArg("Sg_Nu_Sanad"), TArg("D_Nu_Sg"), TArg("DS_ID"), TArg("D_Kind"), TArg("AccCode_Bedehkar"),
             TArg("AccCode_Bestankar"), TArg("Price_Sanad"), TArg("D_NuBarge"), TArg("D_Date"), TArg("Note_Sanad"),
             TArg("ExpenseCenter"), TArg("Bank_Cost")},
    .outputs = {QStringLiteral("Sg_Nu_Sanad"), QStringLiteral("D_Nu_Sg"), QStringLiteral("DS_ID")},
    .failure = kMsgDirectFailed,
};

} // namespace

// Removes only the first place where the word is found, and returns the name unchanged if it is
// not there. With the name "AB CD" and the word "AB" the result is " CD", or "CD" when blankAfter
// is set.
QString DirectNameWithoutWord(const QString& name, const QString& word, bool blankAfter)
{
    const int at = searchForm(name).indexOf(searchForm(word));
    if (at < 0)
        return name;
    int len = int(word.size());
    if (blankAfter && at + len < name.size() && name.at(at + len) == u' ')
        ++len;
    // The position was found in the converted text but is used on the original name, which works
    // only because searchForm swaps single characters and keeps the length.
    return name.left(at) + name.mid(at + len);
}

QString DirectHeadingDescription(bool income, const QString& heading, const QString& counter, const QString& date,
                                 const QString& reference)
{
    const QString word = income ? QStringLiteral("درآمد") : QStringLiteral("هزينه");
    QString out;
    // The word for income or expense is put in front only if the heading lacks it. The expense
    // heading "اجاره" against "صندوق" on 1400/01/05 with reference 12 gives " هزينه اجاره پرداخت
    // شده از صندوق در تاريخ (1400/01/05) ش.برگه هزينه { 12 }".
    if (!searchForm(heading).contains(searchForm(word)))
        out = u' ' + word + u' ';
    out += heading + (income ? QStringLiteral(" دريافت شده از ") : QStringLiteral(" پرداخت شده از ")) + counter
        + QStringLiteral(" در تاريخ (") + date + u')';
    // A reference of blanks counts as none, and the part in braces is then left out.
    if (!reference.trimmed().isEmpty())
        out += (income ? QStringLiteral(" ش.برگه درآمد { ") : QStringLiteral(" ش.برگه هزينه { ")) + reference.trimmed()
            + QStringLiteral(" }");
    return out;
}

// The sentence itself says bank, cash box or account, so that word is first taken out of the
// names; otherwise it would be read twice. Expense and income have no sentence here and give an
// empty text.
QString DirectTransferDescription(KindOfFormDirectSabtInSanad kind, const QString& source, const QString& destination,
                                  const QString& date, const QString& reference)
{
    const QString ref = reference.trimmed();
    const QString when = QStringLiteral(" در تاريخ (") + date + u')';
    const auto tail = [&](const char* mark) {
        return ref.isEmpty() ? QString() : QString::fromUtf8(mark) + ref + QStringLiteral(" }");
    };
    switch (kind) {
    case K::Fs_VarizS2B:
        return QStringLiteral("انتقال وجه از صندوق ") + DirectNameWithoutWord(source, kWordCash) + QStringLiteral(" به بانک  ")
            + DirectNameWithoutWord(destination, kWordBank) + when + tail(" ش.حواله { ");
    case K::Fs_VarizB2S:
        return QStringLiteral("انتقال وجه از بانک ") + DirectNameWithoutWord(source, kWordBank) + QStringLiteral(" به صندوق  ")
            + DirectNameWithoutWord(destination, kWordCash) + when + tail(" ش.تراکنش { ");
    case K::Fs_VarizB2B:
        return QStringLiteral(" انتقال وجه از بانک ") + DirectNameWithoutWord(source, kWordBank) + QStringLiteral(" به بانک ")
            + DirectNameWithoutWord(destination, kWordBank) + when + tail(" ش.تراکنش { ");
    case K::Fs_VarizS2S:
        return QStringLiteral("انتقال وجه از صندوق ") + DirectNameWithoutWord(source, kWordCash) + QStringLiteral(" به صندوق  ")
            + DirectNameWithoutWord(destination, kWordCash) + when + QStringLiteral(" ش.برگه { ") + ref + QStringLiteral(" }");
    case K::FS_Hesab:
        return QStringLiteral("انتقال وجه از حساب ") + DirectNameWithoutWord(source, kWordAccount, true)
            + QStringLiteral(" به حساب  ") + DirectNameWithoutWord(destination, kWordAccount, true) + when
            + tail(" ش.برگه { ");
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------
// The pages.

TDirectEntry::TDirectEntry(QWidget* owner, bool editor)
    : TQxForm(owner), MsHeading(&FDM1->MSConnection1), MsDetail(&FDM1->MSConnection1), MsAccCode(&FDM1->MSConnection1),
      MsSandogh(&FDM1->MSConnection1), MsBank(&FDM1->MSConnection1), MsSandogh2(&FDM1->MSConnection1),
      MsBank2(&FDM1->MSConnection1), editor_(editor)
{
    // Builds all pages, lists and shortcuts, but puts neither L_Title nor Notebook1 into a layout;
    // the derived screen does that. No kind is chosen yet, and the lists are opened only by
    // SetUpKind.
    setLayoutDirection(Qt::RightToLeft);
    L_Title = ui::Named(new QLabel(kCaptionMain, this), "L_Title");
    QFont big = L_Title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    L_Title->setFont(big);
    L_Title->setAlignment(Qt::AlignCenter);
    Notebook1 = ui::Named(new QStackedWidget(this), "Notebook1");
    Tb_Main = ui::Named(new QWidget(Notebook1), "Tb_Main");
    auto* mainLayout = new QVBoxLayout(Tb_Main);
    auto* mainCaption = new QLabel(kCaptionMain, Tb_Main);
    mainCaption->setFont(big);
    mainCaption->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(mainCaption);
    Notebook1->addWidget(Tb_Main);
    Tb_HD = buildHeadingPage();
    for (const TTransferSpec& s : kTransferSpecs)
        buildTransferPage(s.kind);

    // F2 depends on the page and the focus. On the expense and income page it makes a new heading
    // while the heading box has the focus, and otherwise lists the cash boxes. On a transfer page
    // it makes an account for the focused look-up or opens the picker for the focused field; with
    // the focus elsewhere nothing happens.
    key(QKeySequence(Qt::Key_F2), [this] {
        if (Notebook1->currentWidget() == Tb_HD) {
            if (LU_MoeinCode->hasFocus()) {
                NewHeading();
                return;
            }
            RzListBox1->setCurrentRow(0);
            ListCounterAccounts();
            return;
        }
        if (const TDirectTransferPage* p = ActiveTransfer()) {
            for (const TDirectSide* s : {&p->from, &p->to}) {
                if (s->lookup && s->lookup->hasFocus()) {
                    NewTransferAccount(*s, *p);
                    return;
                }
                if (s->field && s->field->hasFocus()) {
                    PickHesab(s == &p->from);
                    return;
                }
            }
        }
    });
    // F3 is the bank counterpart of F2: it selects the second row of the kind list and lists the
    // bank accounts, whatever has the focus on this page.
    key(QKeySequence(Qt::Key_F3), [this] {
        if (Notebook1->currentWidget() != Tb_HD)
            return;
        RzListBox1->setCurrentRow(1);
        ListCounterAccounts();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_F3), [this] {
        if (Notebook1->currentWidget() == Tb_HD)
            PickOtherAccount();
    });
    key(QKeySequence(Qt::Key_F5), [this] {
        if (Notebook1->currentWidget() == Tb_HD && L_AccSelected->hasFocus())
            NewCounterAccount();
    });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { Save(TSavePath::ChosenVoucher); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(TSavePath::Plain); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Save(TSavePath::WithPrint); });
    key(QKeySequence(Qt::Key_Escape), [this] { CloseScreen(); });
}

void TDirectEntry::key(const QKeySequence& k, std::function<void()> f)
{
    auto* s = new QShortcut(k, this);
    // The shortcut works only while the focus is inside this screen, so two open screens using the
    // same keys do not disturb each other.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, std::move(f));
}

// Hands the two buttons back through the reference parameters, since each page keeps its own pair.
// A click on the button saves plainly; its menu holds the save with print and, outside the editor,
// the save into a chosen voucher.
QWidget* TDirectEntry::saveButtons(QWidget* page, const QString& caption, QToolButton*& save, QPushButton*& cancel)
{
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    save = new QToolButton(row);
    save->setText(caption);
    save->setPopupMode(QToolButton::MenuButtonPopup);
    save->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(save);
    connect(menu->addAction(QStringLiteral("ثبت همراه با چاپ    Ctrl+P")), &QAction::triggered, this,
            [this] { Save(TSavePath::WithPrint); });
    if (!editor_)
        connect(menu->addAction(QStringLiteral("ثبت  در شماره سند مورد نظر  ")), &QAction::triggered, this,
                [this] { Save(TSavePath::ChosenVoucher); });
    save->setMenu(menu);
    connect(save, &QToolButton::clicked, this, [this] { Save(TSavePath::Plain); });
    cancel = new QPushButton(QStringLiteral("انصراف     Esc"), row);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { CloseScreen(); });
    h->addWidget(save);
    h->addWidget(cancel);
    h->addStretch(1);
    return row;
}

// One page serves both expense and income. It is built with the expense captions, and SetUpKind
// changes the captions and the heading list to suit the kind.
QWidget* TDirectEntry::buildHeadingPage()
{
    auto* page = ui::Named(new QWidget(Notebook1), "Tb_HD");
    auto* g = new QGridLayout(page);
    LbMoein = ui::Named(new QLabel(QStringLiteral("انتخاب هزينه :"), page), "LbMoein");
    LU_MoeinCode = ui::Named(new ui::LookupBox(page), "LU_MoeinCode");
    LU_MoeinCode->SetListSource(&MsHeading, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                 {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    LU_MoeinCode->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    LbMoeinCode = codeLabel(page, "LbMoeinCode");
    SB_NewHeading = ui::Named(new QToolButton(page), "SB_NewHeading");
    SB_NewHeading->setText(QStringLiteral("ايجاد حساب  F2"));
    g->addWidget(LbMoein, 0, 0);
    g->addWidget(LU_MoeinCode, 0, 1);
    g->addWidget(LbMoeinCode, 0, 2);
    g->addWidget(SB_NewHeading, 0, 3);

    PDetail = ui::Named(new QWidget(page), "PDetail");
    auto* d = new QHBoxLayout(PDetail);
    d->setContentsMargins(0, 0, 0, 0);
    LU_TafsilCode = ui::Named(new ui::LookupBox(PDetail), "LU_TafsilCode");
    LU_TafsilCode->SetListSource(&MsDetail, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                 {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                  {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    LbTafsilCode = codeLabel(PDetail, "LbTafsilCode");
    d->addWidget(new QLabel(QStringLiteral("انتخاب تفضيل :"), PDetail));
    d->addWidget(LU_TafsilCode, 1);
    d->addWidget(LbTafsilCode);
    // Hidden until HeadingChosen finds a heading with sub-accounts. From then on its visibility
    // decides whether the detail account or the heading itself is posted, so showing or hiding it
    // changes what ValidatePage reads.
    PDetail->hide();
    g->addWidget(PDetail, 1, 0, 1, 4);

    RzListBox1 = ui::Named(new QListWidget(page), "RzListBox1");
    RzListBox1->addItems({QStringLiteral("F2            صنـــــــــــدوق"), QStringLiteral("F3             بـــــــــــــــانک")});
    RzListBox1->setMaximumHeight(RzListBox1->sizeHintForRow(0) * 2 + 2 * RzListBox1->frameWidth() + 4);
    RzListBox1->setCurrentRow(0);
    g->addWidget(RzListBox1, 2, 0, 2, 1);
    L_AccSelected = ui::Named(new ui::LookupBox(page), "L_AccSelected");
    L_AccSelected->SetListSource(&MsAccCode, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                 {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                  {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    SB_NewAcc = ui::Named(new QToolButton(page), "SB_NewAcc");
    SB_NewAcc->setText(QStringLiteral("ايجاد حساب جديد F5"));
    auto* accRow = new QHBoxLayout;
    accRow->addWidget(new QLabel(QStringLiteral("انتخاب حساب :"), page));
    accRow->addWidget(L_AccSelected, 1);
    accRow->addWidget(SB_NewAcc);
    g->addLayout(accRow, 2, 1, 1, 3);
    BtnOtherAcc = ui::Named(new QPushButton(QStringLiteral("انتخاب از ساير حساب ها  Ctrl+F3"), page), "BtnOtherAcc");
    BtnOtherAcc->setAutoDefault(false);
    g->addWidget(BtnOtherAcc, 3, 1);

    LbNameTarafHesab = ui::Named(new QLabel(page), "LbNameTarafHesab");
    LbCodeTarafHesab = codeLabel(page, "LbCodeTarafHesab");
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("نام حساب :"), page));
    counter->addWidget(LbNameTarafHesab, 1);
    counter->addWidget(new QLabel(QStringLiteral("کد حساب :"), page));
    counter->addWidget(LbCodeTarafHesab);
    g->addLayout(counter, 4, 0, 1, 4);

    cxCurrencyEdit1 = amountBox(page, "cxCurrencyEdit1");
    Date = dateBox(page, "Date");
    LbFish = ui::Named(new QLabel(QStringLiteral("شماره برگه هزينه :"), page), "LbFish");
    Fish = ui::Named(new QLineEdit(page), "Fish");
    Fish->setMaxLength(50);
    Fish->setLayoutDirection(Qt::LeftToRight);
    PBCost = ui::Named(new QWidget(page), "PBCost");
    auto* fee = new QHBoxLayout(PBCost);
    fee->setContentsMargins(0, 0, 0, 0);
    fee->addWidget(new QLabel(QStringLiteral("مبلغ کارمزد :"), PBCost));
    Cx_BCost = amountBox(PBCost, "Cx_BCost");
    fee->addWidget(Cx_BCost, 1);
    // The fee box appears only for an expense paid from a bank account; showBankCharge is the
    // place that decides this.
    PBCost->hide();
    g->addWidget(new QLabel(QStringLiteral("مبلغ :"), page), 5, 0);
    g->addWidget(cxCurrencyEdit1, 5, 1);
    g->addWidget(PBCost, 5, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("تاريخ ثبت :"), page), 6, 0);
    g->addWidget(Date, 6, 1);
    g->addWidget(LbFish, 7, 0);
    g->addWidget(Fish, 7, 1);
    EdNote = ui::Named(new QLineEdit(page), "EdNote");
    EdNote->setMaxLength(250);
    SB_NoteList = ui::Named(new QToolButton(page), "SB_NoteList");
    SB_NoteList->setText(QStringLiteral("..."));
    auto* note = new QHBoxLayout;
    note->addWidget(EdNote, 1);
    note->addWidget(SB_NoteList);
    g->addWidget(new QLabel(QStringLiteral("شرح :"), page), 8, 0);
    g->addLayout(note, 8, 1, 1, 3);
    g->addWidget(saveButtons(page, QStringLiteral("ثبت   Ctrl+S"), SB_SaveHD, SB_CancelHD), 9, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowStretch(10, 1);
    Notebook1->addWidget(page);

    connect(SB_NewHeading, &QToolButton::clicked, this, &TDirectEntry::NewHeading);
    connect(SB_NewAcc, &QToolButton::clicked, this, &TDirectEntry::NewCounterAccount);
    connect(BtnOtherAcc, &QPushButton::clicked, this, &TDirectEntry::PickOtherAccount);
    connect(SB_NoteList, &QToolButton::clicked, this, &TDirectEntry::descriptionList);
    connect(RzListBox1, &QListWidget::itemDoubleClicked, this, &TDirectEntry::ListCounterAccounts);
    // activated comes from a choice made by the user, not from one set by code. Code that sets the
    // key itself, as NewHeading does, therefore has to call HeadingChosen afterwards.
    connect(LU_MoeinCode, qOverload<int>(&QComboBox::activated), this, [this](int) {
        HeadingChosen();
        if (!PDetail->isVisible())
            BtnOtherAcc->setFocus();
    });
    connect(LU_TafsilCode, qOverload<int>(&QComboBox::activated), this, [this](int) {
        DetailChosen();
        BtnOtherAcc->setFocus();
    });
    connect(L_AccSelected, qOverload<int>(&QComboBox::activated), this, [this](int) {
        chooseCounter();
        cxCurrencyEdit1->setFocus();
    });
    // textEdited is sent for typing and not for setText, so a description built by the page does
    // not start a search for a stored one.
    connect(EdNote, &QLineEdit::textEdited, this, &TDirectEntry::descriptionChanged);
    for (QWidget* w : std::initializer_list<QWidget*>{LU_MoeinCode, LU_TafsilCode, RzListBox1, L_AccSelected, cxCurrencyEdit1,
                                                      Date, Fish, Cx_BCost, EdNote})
        w->installEventFilter(this);
    return page;
}

// The kind must have a row in kTransferSpecs, because spec is read right after the search. The
// constructor keeps to this by walking that same table.
void TDirectEntry::buildTransferPage(KindOfFormDirectSabtInSanad kind)
{
    const TTransferSpec* spec = nullptr;
    for (const TTransferSpec& s : kTransferSpecs)
        if (s.kind == kind)
            spec = &s;
    TDirectTransferPage p;
    p.kind = kind;
    p.page = ui::Named(new QWidget(Notebook1), spec->page);
    auto* g = new QGridLayout(p.page);
    const bool h2h = kind == K::FS_Hesab;
    // True when both sides choose from the same sort of account. The destination list then hides
    // the source account by a filter, so it needs a data set of its own; with a shared one the
    // filter would also remove the source from its own list.
    const bool twoLists = kind == K::Fs_VarizB2B || kind == K::Fs_VarizS2S;
    const auto side = [&](TDirectSide& s, const char* lookup, const char* code, const char* caption, bool bank, bool second,
                          int row) {
        s.bank = bank;
        g->addWidget(new QLabel(QString::fromUtf8(caption), p.page), row, 0);
        if (h2h) {
            s.field = ui::Named(new QLineEdit(p.page), lookup);
            s.field->setReadOnly(true);
            s.create = new QToolButton(p.page);
            s.create->setText(QStringLiteral("+"));
            g->addWidget(s.field, row, 1);
        } else {
            // Bank to bank takes MsBank for the source and MsBank2 for the destination, while cash
            // to bank takes MsSandogh and MsBank. Several pages thus share a data set, and
            // SetUpKind opens it again each time a page is shown.
            s.list = bank ? (second && twoLists ? &MsBank2 : &MsBank) : (second && twoLists ? &MsSandogh2 : &MsSandogh);
            s.lookup = ui::Named(new ui::LookupBox(p.page), lookup);
            const QString nameCaption = bank ? QStringLiteral("نام بانک") : QStringLiteral("نام صندوق");
            const QString codeCaption = second && twoLists ? (bank ? QStringLiteral("کد بانک") : QStringLiteral("کد صندوق"))
                                                           : QStringLiteral("کد حساب");
            s.lookup->SetListSource(s.list, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                    {{QStringLiteral("Acc_Name"), nameCaption}, {QStringLiteral("Acc_Code"), codeCaption}});
            s.lookup->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
            s.create = new QToolButton(p.page);
            s.create->setText(QStringLiteral("ايجاد حساب جديد  F2"));
            g->addWidget(s.lookup, row, 1);
        }
        g->addWidget(s.create, row, 2);
        s.code = codeLabel(p.page, code);
        g->addWidget(new QLabel(QStringLiteral("کد حساب :"), p.page), row + 1, 0);
        g->addWidget(s.code, row + 1, 1);
    };
    // Tb_H2H's destination comes first on the page, as its Enter chain goes.
    if (h2h) {
        side(p.to, spec->toLookup, spec->toCode, spec->toCaption, spec->toBank, true, 0);
        side(p.from, spec->fromLookup, spec->fromCode, spec->fromCaption, spec->fromBank, false, 2);
    } else {
        side(p.from, spec->fromLookup, spec->fromCode, spec->fromCaption, spec->fromBank, false, 0);
        side(p.to, spec->toLookup, spec->toCode, spec->toCaption, spec->toBank, true, 2);
    }
    p.price = amountBox(p.page, spec->price);
    p.date = dateBox(p.page, spec->date);
    p.fish = ui::Named(new QLineEdit(p.page), spec->fish);
    p.fish->setMaxLength(50);
    p.fish->setLayoutDirection(Qt::LeftToRight);
    p.desc = ui::Named(new QLineEdit(p.page), spec->desc);
    p.desc->setMaxLength(250);
    g->addWidget(new QLabel(QStringLiteral("مبلغ :"), p.page), 4, 0);
    g->addWidget(p.price, 4, 1);
    // Without a name for the fee box the page gets none and p.cost stays null, which the Enter
    // chain and BankCharge test before using it.
    if (*spec->cost) {
        auto* costRow = new QHBoxLayout;
        costRow->addWidget(new QLabel(QStringLiteral("مبلغ کارمزد :"), p.page));
        p.cost = amountBox(p.page, spec->cost);
        costRow->addWidget(p.cost, 1);
        g->addLayout(costRow, 4, 2);
    }
    g->addWidget(new QLabel(QString::fromUtf8(spec->fishCaption), p.page), 5, 0);
    g->addWidget(p.fish, 5, 1);
    g->addWidget(new QLabel(QString::fromUtf8(spec->dateCaption), p.page), 6, 0);
    g->addWidget(p.date, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("شرح :"), p.page), 7, 0);
    g->addWidget(p.desc, 7, 1, 1, 2);
    g->addWidget(saveButtons(p.page, QString::fromUtf8(spec->saveCaption), p.save, p.cancel), 8, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(9, 1);
    Notebook1->addWidget(p.page);
    Transfers.append(p);

    // The handlers below keep the index and not a pointer, since the list may move its elements
    // when the next page is appended.
    const int index = int(Transfers.size()) - 1;
    for (bool first : {true, false}) {
        const TDirectSide& s = first ? Transfers[index].from : Transfers[index].to;
        if (s.lookup) {
            s.lookup->installEventFilter(this);
            // Choosing a source writes its code, takes it out of the destination list where both
            // sides share a sort, and opens that list. Choosing a destination writes its code and
            // moves on to the amount.
            connect(s.lookup, qOverload<int>(&QComboBox::activated), this, [this, index, first](int) {
                const TDirectTransferPage& pg = Transfers[index];
                const TDirectSide& sd = first ? pg.from : pg.to;
                sd.code->setText(sd.lookup->HasChoice() ? sd.lookup->KeyValue().toString() : QString());
                if (first && (pg.kind == K::Fs_VarizB2B || pg.kind == K::Fs_VarizS2S))
                    SourceChanged(pg);
                if (first && sd.lookup->HasChoice()) {
                    pg.to.lookup->setFocus();
                    pg.to.lookup->DropDown();
                } else if (!first && sd.lookup->HasChoice()) {
                    pg.price->setFocus();
                }
            });
            connect(s.create, &QToolButton::clicked, this, [this, index, first] {
                NewTransferAccount(first ? Transfers[index].from : Transfers[index].to, Transfers[index]);
            });
        } else {
            s.field->installEventFilter(this);
            connect(s.create, &QToolButton::clicked, this, [this, first] { PickHesab(first); });
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{p.price, p.date, p.fish, p.desc})
        w->installEventFilter(this);
    if (p.cost)
        p.cost->installEventFilter(this);
}

// Null on the opening page and on the expense and income page, which callers use to tell the two
// layouts apart. The pointer leads into Transfers, which is filled during construction.
const TDirectTransferPage* TDirectEntry::ActiveTransfer() const
{
    for (const TDirectTransferPage& p : Transfers)
        if (Notebook1->currentWidget() == p.page)
            return &p;
    return nullptr;
}

// Falls back to the first kind when none matches, so the reference can always be used. Whether a
// kind was really chosen is known from hasKind_, not from here.
const TDirectKind& TDirectEntry::KindInfo() const
{
    for (const TDirectKind& k : DirectKinds())
        if (k.kind == kind_)
            return k;
    return DirectKinds().first();
}

// ---------------------------------------------------------------------------------------
// Set-up.

void TDirectEntry::showKindPage()
{
    if (kind_ == K::Fs_Hazineh || kind_ == K::Fs_Daramad) {
        Notebook1->setCurrentWidget(Tb_HD);
        return;
    }
    for (const TDirectTransferPage& p : Transfers)
        if (p.kind == kind_)
            Notebook1->setCurrentWidget(p.page);
}

// Fills a side's list, leaving out the account given in without, and keeps the present choice if
// it can. A side with a field in place of a look-up has nothing to open and counts as success.
bool TDirectEntry::openSide(const TDirectSide& s, const QString& without)
{
    if (!s.lookup)
        return true;
    const bool ok = TryDatabase(objectName(), {}, [&] {
        OpenTreasuryAccounts(*s.list, s.bank ? TTreasuryAccounts::Bank : TTreasuryAccounts::Sandogh,
                             s.bank ? CompanyOptions().Acc_Bank_Jary.trimmed() : CompanyOptions().Acc_Sandogh.trimmed(), s.bank);
        if (!without.isEmpty()) {
            // A quote inside the code is doubled so that it stays within the filter's text: the
            // code A'1 is written as 'A''1'.
            s.list->SetFilter(QStringLiteral("Acc_Code <> '") + QString(without).replace(u'\'', QStringLiteral("''")) + u'\'');
            s.list->SetFiltered(true);
        } else {
            s.list->SetFiltered(false);
        }
    });
    // Reloading would lose the choice, so the key is read before it and set again after. If the
    // account is no longer in the list, because it has just become the source or because opening
    // failed, the look-up is left empty.
    const QVariant kept = s.lookup->KeyValue();
    s.lookup->Reload();
    if (!ok || !kept.isValid() || !s.lookup->SetKeyValue(kept))
        s.lookup->setCurrentIndex(-1);
    return ok;
}

void TDirectEntry::openHeadings()
{
    // Both queries return the same column names, so the look-up, HeadingChosen and NewHeading work
    // alike for expense and income. Owner_Code is the code of the expense or income item, as
    // distinct from the code of its account.
    const bool income = kind_ == K::Fs_Daramad;
    TryDatabase(objectName(), {}, [&] {
        MsHeading.Close();
        MsHeading.SetSQL(income ? QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, a.Has_Child, d.D_Code AS Owner_Code "
                                                 "FROM dbo.Daramad d JOIN dbo.Accounting_Code a ON a.Acc_Code = d.D_Acc_Code "
                                                 "WHERE a.P_Code = :Parent AND dbo.SessionSees('Vi_Daramad', :List, d.D_Code) ORDER BY a.Acc_Code")
                                : QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, a.Has_Child, h.H_Code AS Owner_Code "
                                                 "FROM dbo.Hazineh h JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_Acc_Code "
                                                 "WHERE a.P_Code = :Parent AND dbo.SessionSees('Vi_Hazineh', :List, h.H_Code) ORDER BY a.Acc_Code"));
        // P_CodeHesab must already hold the parent heading of the present kind; SetUpKind sets it
        // just before calling here.
        MsHeading.ParamByName(u"Parent").SetAsString(P_CodeHesab);
        MsHeading.ParamByName(u"List").SetAsString(income ? Session().VisDaramad : Session().VisHazineh);
        MsHeading.Open();
    });
    LU_MoeinCode->Reload();
}

// Returns false only when the user lacks the right. A heading missing from the company options
// gives a message but still returns true, so the result does not tell whether the page is ready.
// The kind passed in must be one of DirectKinds, as info is used without a further test.
bool TDirectEntry::SetUpKind(KindOfFormDirectSabtInSanad kind, bool reset)
{
    const TDirectKind* info = nullptr;
    for (const TDirectKind& k : DirectKinds())
        if (k.kind == kind)
            info = &k;
    const bool heading = kind == K::Fs_Hazineh || kind == K::Fs_Daramad;
    if (heading)
        L_Title->setText(info->formTitle);
    if (kind == K::Fs_Daramad) {
        Cx_BCost->SetValue(Currency());
        PBCost->hide();
    }
    if (!UserAccess.Has(QStringView(info->right), FA_New)) {
        ShowMsg(kScreenRefusal);
        HelpContext = info->help;
        return false;
    }
    L_Title->setText(info->formTitle);
    // An empty option means the heading was never set up. Cash to bank and bank to cash need both
    // headings and name whichever is absent; with neither set the message names the two together.
    const bool cash = !CompanyOptions().Acc_Sandogh.trimmed().isEmpty(), bank = !CompanyOptions().Acc_Bank_Jary.trimmed().isEmpty();
    QString missing;
    if (heading) {
        const QString parent = kind == K::Fs_Hazineh ? CompanyOptions().Acc_Hazine.trimmed() : CompanyOptions().Acc_Daramad.trimmed();
        if (parent.isEmpty())
            missing = kind == K::Fs_Hazineh ? QStringLiteral("هزينه ") : QStringLiteral("درآمد ");
    } else if (kind == K::Fs_VarizS2B || kind == K::Fs_VarizB2S) {
        if (!cash && !bank)
            missing = kWordCash + QStringLiteral(" و ") + QStringLiteral("حساب بانک");
        else if (!cash)
            missing = kWordCash;
        else if (!bank)
            missing = QStringLiteral("حساب بانک");
    } else if (kind == K::Fs_VarizB2B && !bank) {
        missing = QStringLiteral("حساب بانک");
    } else if (kind == K::Fs_VarizS2S && !cash) {
        missing = kWordCash;
    }
    const QString missingText = QStringLiteral("براي استفاده از ثبت مستقيم ") + missing + QStringLiteral(" ابتدا بايد سرفصل ")
        + missing + QStringLiteral(" ها ") + QStringLiteral("را به سيستم معرفي نماييد");
    // These two kinds report a missing heading only after their page is shown, the others before
    // anything is switched. Cash to bank without a cash heading leaves the old page in place,
    // while bank to bank without a bank heading shows its page, gives the message and skips the
    // reset.
    const bool late = kind == K::Fs_VarizB2B || kind == K::Fs_VarizS2S;
    if (!missing.isEmpty() && !late) {
        ShowMsg(missingText);
        if (heading)
            BtnOtherAcc->setEnabled(false);
        HelpContext = info->help;
        // The editor keeps the posting's values shown, on its kind's page.
        if (editor_) {
            kind_ = kind;
            hasKind_ = true;
            showKindPage();
        }
        return true;
    }
    kind_ = kind;
    hasKind_ = true;
    showKindPage();
    if (heading) {
        const bool income = kind == K::Fs_Daramad;
        // Set before openHeadings, whose query takes it as the parent.
        P_CodeHesab = income ? CompanyOptions().Acc_Daramad.trimmed() : CompanyOptions().Acc_Hazine.trimmed();
        BtnOtherAcc->setEnabled(true);
        LbMoein->setText(income ? QStringLiteral("انتخاب درآمد :") : QStringLiteral("انتخاب هزينه :"));
        LbFish->setText(income ? QStringLiteral("شماره برگه درآمد :") : QStringLiteral("شماره برگه هزينه :"));
        SB_NewHeading->show();
        PDetail->hide();
        openHeadings();
        // These two headings are the ones ListCounterAccounts uses later for cash boxes and banks.
        // If the read fails or finds no row, the earlier values stay.
        TryDatabase(objectName(), {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT Acc_Sandogh, Acc_Bank_Jary FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"));
            q.Open();
            if (!q.IsEmpty()) {
                Sarfasl_Sandogh = q.FieldByName(u"Acc_Sandogh").AsString().trimmed();
                Sarfasl_Bank = q.FieldByName(u"Acc_Bank_Jary").AsString().trimmed();
            }
        });
    } else if (const TDirectTransferPage* p = ActiveTransfer()) {
        // Opened again at each set-up because pages share data sets and a filter may remain from
        // another page. SourceChanged then narrows the destination list once more where both sides
        // come from the same sort.
        openSide(p->from);
        openSide(p->to);
        if (p->kind == K::Fs_VarizB2B || p->kind == K::Fs_VarizS2S)
            SourceChanged(*p);
    }
    if (!missing.isEmpty()) {
        ShowMsg(missingText);
        HelpContext = info->help;
        return true;
    }
    // Skipped when the caller wants the values already on the page kept; the buttons of the entry
    // screen ask for the reset.
    if (reset)
        ResetPage();
    HelpContext = info->help;
    return true;
}

// ---------------------------------------------------------------------------------------
// Tb_HD.

void TDirectEntry::HeadingChosen()
{
    // Runs after any choice of heading, by mouse, by Enter, on leaving the box or from NewHeading.
    // It shows the code and decides whether a detail account is needed as well.
    if (!LU_MoeinCode->HasChoice()) {
        LbMoeinCode->clear();
        LbTafsilCode->clear();
        return;
    }
    const QString code = LU_MoeinCode->KeyValue().toString();
    LbMoeinCode->setText(code);
    bool children = false;
    // Has_Child was loaded with the list, so the rows are walked in memory and no further query is
    // needed.
    for (MsHeading.First(); !MsHeading.Eof(); MsHeading.Next())
        if (MsHeading.FieldByName(u"Acc_Code").AsString() == code)
            children = MsHeading.FieldByName(u"Has_Child").AsBoolean();
    if (children) {
        // A heading with sub-accounts: the accounts under it that take articles and that
        // the user may see.
        LbMoein->setText(QStringLiteral("انتخاب معين :"));
        TryDatabase(objectName(), {}, [&] {
            MsDetail.Close();
            MsDetail.SetSQL(QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Accounting_Code a "
                                           "WHERE a.P_Code = :Parent AND NOT a.Has_Child AND a.Acc_Level >= 3 "
                                           "AND dbo.IsVisible((SELECT dbo.UserAccList(:List)), a.Acc_Code) ORDER BY a.Acc_Code"));
            MsDetail.ParamByName(u"Parent").SetAsString(code);
            MsDetail.ParamByName(u"List").SetAsString(Session().VisAcc);
            MsDetail.Open();
        });
        LU_TafsilCode->Reload();
        // Any earlier detail account belonged to another heading, so both the choice and its code
        // are cleared before the row is shown.
        LU_TafsilCode->setCurrentIndex(-1);
        LbTafsilCode->clear();
        PDetail->show();
        return;
    }
    LbMoein->setText(kind_ == K::Fs_Daramad ? QStringLiteral("انتخاب درآمد :") : QStringLiteral("انتخاب هزينه :"));
    PDetail->hide();
    // A heading without sub-accounts is posted itself, so the detail list is emptied and its code
    // cleared along with hiding the row.
    MsDetail.Close();
    LU_TafsilCode->Reload();
    LbTafsilCode->clear();
}

void TDirectEntry::HeadingLeft()
{
    // Where the focus went: a widget of the page other than the targets that closing the
    // drop-down, Enter or a new heading chose (the other-accounts button, the detail
    // look-up, the kind list and its look-up).
    QWidget* now = QApplication::focusWidget();
    if (Notebook1->currentWidget() != Tb_HD || !LU_MoeinCode->HasChoice() || !now || !Tb_HD->isAncestorOf(now)
        || now == LU_MoeinCode || now == BtnOtherAcc || now == LU_TafsilCode)
        return;
    // With a detail row showing, the user is led there first. Otherwise the kind list is next, but
    // only while no counter account is chosen and the user has not gone to that list or its
    // look-up already.
    if (PDetail->isVisible()) {
        LU_TafsilCode->setFocus();
        LU_TafsilCode->DropDown();
    } else if (LbCodeTarafHesab->text().trimmed().isEmpty() && now != RzListBox1 && now != L_AccSelected)
        RzListBox1->setFocus();
}

void TDirectEntry::DetailChosen()
{
    LbTafsilCode->setText(LU_TafsilCode->HasChoice() ? LU_TafsilCode->KeyValue().toString() : QString());
}

// A fee is possible only for an expense. Hiding the box also sets it to zero, so a fee typed for a
// bank does not come back after a change to a cash box.
void TDirectEntry::showBankCharge(bool on)
{
    PBCost->setVisible(on && kind_ == K::Fs_Hazineh);
    // isVisibleTo asks whether the box would be shown within its page, so the answer is right even
    // while the screen itself is not yet visible.
    if (!PBCost->isVisibleTo(Tb_HD))
        Cx_BCost->SetValue(Currency());
}

// Starts the choice of a counter account over: the old code and name go first, then the selected
// row decides between banks and cash boxes. If exactly one account is listed it is taken at once
// and the cursor moves on to the amount.
void TDirectEntry::ListCounterAccounts()
{
    LbCodeTarafHesab->clear();
    LbNameTarafHesab->clear();
    const bool bank = RzListBox1->currentRow() == 1;
    Selected_Sarfasl = bank ? Sarfasl_Bank : Sarfasl_Sandogh;
    showBankCharge(bank);
    // Remembered so that leaving the kind list later does not list the same accounts again; the
    // focus-out handler compares the row with this value.
    ListValue = RzListBox1->currentRow();
    if (ListTreasuryAccounts(L_AccSelected, MsAccCode, bank ? TTreasuryAccounts::Bank : TTreasuryAccounts::Sandogh,
                             Selected_Sarfasl, bank, objectName())
        == TTreasuryListed::One) {
        chooseCounter();
        cxCurrencyEdit1->setFocus();
    }
}

void TDirectEntry::chooseCounter() { ShowTreasuryChoice(L_AccSelected, LbCodeTarafHesab, LbNameTarafHesab); }

// Lets any account from the tree be the counter account. Leaving the picker without a choice
// clears the former account and its note too, and puts the focus back on the button.
void TDirectEntry::PickOtherAccount()
{
    TFindCodeOpen o;
    o.page = TFindCodePage::Tree;
    o.modeChoice = false;
    o.below = BtnOtherAcc;
    const std::optional<TAccountChoice> c = FindAccountCode(this, o);
    LbCodeTarafHesab->setText(c ? c->AccCode : QString());
    LbNameTarafHesab->setText(c ? c->AccName.trimmed() : QString());
    EdNote->setText(c ? c->AccDesc : QString());
    L_AccSelected->setCurrentIndex(-1);
    (c ? static_cast<QWidget*>(cxCurrencyEdit1) : static_cast<QWidget*>(BtnOtherAcc))->setFocus();
    bool bankAccount = false;
    if (c && !c->AccCode.isEmpty())
        TryDatabase(objectName(), {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            // EXISTS returns one row whatever the code, so the field can be read without testing
            // for an empty result.
            q.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Bank WHERE B_Acc_Code = :Code) AS b"));
            q.ParamByName(u"Code").SetAsString(c->AccCode);
            q.Open();
            bankAccount = q.FieldByName(u"b").AsBoolean();
        });
    // The picked account may be a bank account although the kind list was not used, so the fee box
    // follows the lookup in the bank table. When that read fails the box stays hidden.
    showBankCharge(bankAccount);
}

// Called when the note box gets the focus, and replaces what is in it with a sentence made from
// the present values. Without both a heading and a counter account it leaves the note alone.
void TDirectEntry::BuildHeadingDescription()
{
    const QString heading = PDetail->isVisible() ? LU_TafsilCode->currentText().trimmed() : LU_MoeinCode->currentText().trimmed();
    const bool chosen = PDetail->isVisible() ? LU_TafsilCode->HasChoice() : LU_MoeinCode->HasChoice();
    const QString counter = LbNameTarafHesab->text().trimmed();
    if (!chosen || heading.isEmpty() || counter.isEmpty())
        return;
    edFromCode = true;
    EdNote->setText(DirectHeadingDescription(kind_ == K::Fs_Daramad, heading, counter, Date->text(), Fish->text()));
    edFromCode = false;
}

// Completes the typed description from the stored ones of the same kind.
void TDirectEntry::descriptionChanged()
{
    // eventFilter sets the flag on Delete and Backspace. Without it the search would put the
    // deleted ending straight back; the flag is spent on this one change, so typing completes
    // again afterwards.
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    const QString typed = EdNote->text();
    if (typed.isEmpty() || !FDM2)
        return;
    const TDefinedValueKind& k = DefinedValueKind(kind_ == K::Fs_Daramad ? DFT_Daramad : DFT_Hazineh);
    QString found;
    TryDatabase(objectName(), {}, [&] { found = FDM2->Search(typed, k.Kind, k.Typ, QStringLiteral("Name")); });
    if (found.size() > typed.size()) {
        edFromCode = true;
        EdNote->setText(found);
        // Only the added ending is selected, so the next key typed replaces it. After typing "ab"
        // with "abcd" found, the selection starts at 2 and is 2 long.
        EdNote->setSelection(int(typed.size()), int(found.size() - typed.size()));
        edFromCode = false;
    }
}

// The Insert key has two uses: a number in the note is exchanged for the description stored under
// that number, while any other text, or none, opens the list. A number that is not found leaves
// the note unchanged.
void TDirectEntry::descriptionInsert()
{
    const QString t = EdNote->text();
    if (!t.isEmpty() && IsNumericText(t) && FDM2) {
        const TDefinedValueKind& k = DefinedValueKind(kind_ == K::Fs_Daramad ? DFT_Daramad : DFT_Hazineh);
        QString found;
        TryDatabase(objectName(), {}, [&] { found = FDM2->Search(t, k.Kind, k.Typ, QStringLiteral("Num")); });
        if (!found.isEmpty()) {
            edFromCode = true;
            EdNote->setText(found);
            edFromCode = false;
            EdNote->end(false);
        }
        return;
    }
    descriptionList();
}

void TDirectEntry::descriptionList()
{
    TFDefined_Value f(this);
    f.Defined_Value_Type = kind_ == K::Fs_Daramad ? DFT_Daramad : DFT_Hazineh;
    // The dialog starts from the present note, and a cancel leaves that note untouched.
    f.cxTextEdit1->setText(EdNote->text());
    if (f.ShowModal() != mrOk)
        return;
    QString v;
    f.GetValue(v);
    edFromCode = true;
    EdNote->setText(v);
    edFromCode = false;
    EdNote->setFocus();
    EdNote->end(false);
}

void TDirectEntry::NewHeading()
{
    const bool income = kind_ == K::Fs_Daramad;
    // A new heading is not announced; it is chosen in the look-up.
    const QString code = CreateTreasuryItem(this, income ? TTreasuryKind::Daramad : TTreasuryKind::Hazineh, false);
    // Read again before the code is tested, so the list is up to date even when the dialog
    // returned nothing.
    openHeadings();
    if (code.isEmpty())
        return;
    // The new item is known by its own code, not by that of its account, so the row is found by
    // Owner_Code and the look-up is then set by Acc_Code.
    for (MsHeading.First(); !MsHeading.Eof(); MsHeading.Next())
        if (MsHeading.FieldByName(u"Owner_Code").AsString().trimmed() == code.trimmed()) {
            LU_MoeinCode->SetKeyValue(MsHeading.FieldByName(u"Acc_Code").AsString());
            break;
        }
    HeadingChosen();
    BtnOtherAcc->setFocus();
}

void TDirectEntry::NewCounterAccount()
{
    const bool bank = RzListBox1->currentRow() == 1;
    const QString code = bank ? CreateNewBank(this) : CreateNewSandogh(this);
    if (code.isEmpty())
        return;
    RzListBox1->setCurrentRow(bank ? 1 : 0);
    // The list has to be read again before the search below, as the new account is not among the
    // rows loaded earlier. This also clears the old counter account, which the loop then replaces
    // with the new one.
    ListCounterAccounts();
    for (MsAccCode.First(); !MsAccCode.Eof(); MsAccCode.Next())
        if (MsAccCode.FieldByName(u"Owner_Code").AsString().trimmed() == code.trimmed()) {
            L_AccSelected->SetKeyValue(MsAccCode.FieldByName(u"Acc_Code").AsString());
            chooseCounter();
            cxCurrencyEdit1->setFocus();
            break;
        }
}

// ---------------------------------------------------------------------------------------
// The transfer pages.

void TDirectEntry::NewTransferAccount(const TDirectSide& side, const TDirectTransferPage& p)
{
    // Makes a bank account or cash box for one side, reloads both lists and chooses the new
    // account on that side. An empty code means nothing was made, and the page stays as it was.
    const QString code = side.bank ? CreateNewBank(this) : CreateNewSandogh(this);
    if (code.isEmpty())
        return;
    // Where both sides share a sort the destination has to be reopened through SourceChanged; a
    // plain openSide would bring the source account back into its list.
    const bool twoLists = p.kind == K::Fs_VarizB2B || p.kind == K::Fs_VarizS2S;
    openSide(p.from);
    if (twoLists)
        SourceChanged(p);
    else
        openSide(p.to);
    for (side.list->First(); !side.list->Eof(); side.list->Next())
        if (side.list->FieldByName(u"Owner_Code").AsString().trimmed() == code.trimmed()) {
            side.lookup->SetKeyValue(side.list->FieldByName(u"Acc_Code").AsString());
            side.code->setText(side.lookup->KeyValue().toString());
            break;
        }
    // The new source is set only now, so the destination list must be narrowed again. The test
    // compares addresses, which means that side has to be a reference into this same page and not
    // a copy.
    if (&side == &p.from && twoLists)
        SourceChanged(p);
    side.lookup->setFocus();
}

// Keeps the two sides from naming the same account. If the new source was already chosen as the
// destination, openSide drops that choice and its code is cleared here. Only pages with look-ups
// on both sides may call this.
void TDirectEntry::SourceChanged(const TDirectTransferPage& p)
{
    const QString source = p.from.lookup->HasChoice() ? p.from.lookup->KeyValue().toString() : QString();
    p.from.code->setText(source);
    openSide(p.to, source);
    if (!p.to.lookup->HasChoice())
        p.to.code->clear();
}

QString TDirectEntry::sideName(const TDirectSide& s) const
{
    // A look-up without a choice gives an empty name even if text stands in its box, so a
    // half-typed name does not get into a description.
    return s.lookup ? (s.lookup->HasChoice() ? s.lookup->currentText().trimmed() : QString()) : s.field->text().trimmed();
}

QString TDirectEntry::sideCode(const TDirectSide& s) const { return s.code->text().trimmed(); }

void TDirectEntry::setSide(const TDirectSide& s, const QString& code, const QString& name)
{
    s.code->setText(code);
    if (s.field)
        s.field->setText(name);
}

// Fills one side of the account-to-account page from the picker and does nothing on another page.
// The loop opens the picker again after a refused account, and ends on a cancel, an accepted
// account or an empty party list.
void TDirectEntry::PickHesab(bool source)
{
    const TDirectTransferPage* p = ActiveTransfer();
    if (!p || p->kind != K::FS_Hesab)
        return;
    const TDirectSide& side = source ? p->from : p->to;
    const TDirectSide& other = source ? p->to : p->from;
    for (;;) {
        RefreshShared({&FDM1->TOptions}, objectName());   // the options read again first
        TSelectTarafHesabOpen o;
        o.viewKind = THVK_AccCode;
        // The picker works under the creditors' heading for the source and the debtors' heading
        // for the destination, matching the side of the entry each one takes.
        o.demandCode = source ? CompanyOptions().Acc_Bestan.trimmed() : CompanyOptions().Acc_Bedeh.trimmed();
        o.kindIndex = 2;
        const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
        if (!th)
            return;
        if (th->TH_SelectedKind == SK_NonSelected) {
            ShowMsg(kMsgNoParties);
            setSide(side, {}, {});
            return;
        }
        // The same account on both sides would cancel itself out, so it is refused and the picker
        // comes back. An empty code is not compared, as two empty sides are no clash.
        if (!th->TH_Dem_AccCode.trimmed().isEmpty() && th->TH_Dem_AccCode.trimmed() == sideCode(other)) {
            ShowMsg(source ? kMsgSameAsDestination : kMsgSameAsSource);
            continue;
        }
        // The destination stands first on this page, so after it the focus goes to the source, and
        // after the source to the amount.
        setSide(side, th->TH_Dem_AccCode.trimmed(), th->TH_Name.trimmed());
        (source ? static_cast<QWidget*>(p->price) : static_cast<QWidget*>(p->from.field))->setFocus();
        return;
    }
}

void TDirectEntry::BuildTransferDescription(const TDirectTransferPage& p)
{
    // Runs when the description gets the focus and writes over its text, so a change of side, date
    // or reference made before that shows up in it.
    const QString source = sideName(p.from), destination = sideName(p.to);
    // The bank-to-cash-box text only once both sides are chosen; the others once their
    // second side is.
    if (destination.isEmpty() || (p.kind == K::Fs_VarizB2S && source.isEmpty()))
        return;
    p.desc->setText(DirectTransferDescription(p.kind, source, destination, p.date->text(), p.fish->text()));
}

// ---------------------------------------------------------------------------------------
// Validation, the balance check, the reset.

bool TDirectEntry::refuse(const QString& text, QWidget* box)
{
    // Gives false in every case, so a check can show its message and leave in one return
    // statement.
    ShowMsg(text);
    if (box) {
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
    }
    return false;
}

// Stops at the first thing missing and moves the focus there. The debit and credit codes are
// emptied first and set only at the end, so after a refusal they cannot still hold the accounts of
// an earlier entry.
bool TDirectEntry::ValidatePage()
{
    AccBedehkar.clear();
    AccBestankar.clear();
    if (!hasKind_ || Notebook1->currentWidget() == Tb_Main)
        return false;
    if (Notebook1->currentWidget() == Tb_HD) {
        // While the detail row shows, its account is required; the code of the heading above it is
        // not enough.
        const QString heading = (PDetail->isVisible() ? LbTafsilCode->text() : LbMoeinCode->text()).trimmed();
        const QString counter = LbCodeTarafHesab->text().trimmed();
        const bool income = kind_ == K::Fs_Daramad;
        if (heading.isEmpty() || counter.isEmpty())
            return refuse(kMsgNoSides, LU_MoeinCode);
        if (EdNote->text().trimmed().isEmpty())
            return refuse(kMsgNoHeadingNote, EdNote);
        if (!Date->IsValid())
            return refuse(kMsgBadDateHD, Date);
        // An amount that cannot be read counts as zero and is refused together with zero and
        // negative ones.
        if (cxCurrencyEdit1->TryValue().value_or(Currency()) <= Currency())
            return refuse(kMsgNoAmount, cxCurrencyEdit1);
        // For income the counter account is debited and the heading credited; for an expense it is
        // the other way round.
        AccBedehkar = income ? counter : heading;
        AccBestankar = income ? heading : counter;
        return true;
    }
    const TDirectTransferPage* p = ActiveTransfer();
    if (!p)
        return false;
    QString noFrom, noTo, badDate = kMsgBadDateMove;
    QWidget* fromBox = p->from.lookup ? static_cast<QWidget*>(p->from.lookup) : p->from.field;
    QWidget* toBox = p->to.lookup ? static_cast<QWidget*>(p->to.lookup) : p->to.field;
    // The order of the pairs is the order in which the messages come. Bank to cash box asks for
    // the cash box first although that is its destination.
    QList<std::pair<bool, std::pair<QString, QWidget*>>> sides;
    switch (p->kind) {
    case K::Fs_VarizS2B:
        sides = {{sideCode(p->from).isEmpty(), {QStringLiteral("لطفا ابتدا صندوق را انتخاب نماييد"), fromBox}},
                 {sideCode(p->to).isEmpty(), {QStringLiteral("لطفا ابتدا بانک را انتخاب نماييد"), toBox}}};
        badDate = kMsgBadDateCash;
        break;
    case K::Fs_VarizB2S:
        sides = {{sideCode(p->to).isEmpty(), {QStringLiteral("لطفا ابتدا صندوق را انتخاب نماييد"), toBox}},
                 {sideCode(p->from).isEmpty(), {QStringLiteral("لطفا ابتدا بانک را انتخاب نماييد"), fromBox}}};
        badDate = kMsgBadDateCash;
        break;
    case K::Fs_VarizB2B:
        sides = {{sideCode(p->from).isEmpty(), {QStringLiteral("لطفا ابتدا بانک مبدا را انتخاب نماييد"), fromBox}},
                 {sideCode(p->to).isEmpty(), {QStringLiteral("لطفا ابتدا بانک مقصد را انتخاب نماييد"), toBox}}};
        break;
    case K::Fs_VarizS2S:
        sides = {{sideCode(p->from).isEmpty(), {QStringLiteral("لطفا ابتدا صندوق مبدا را انتخاب نماييد"), fromBox}},
                 {sideCode(p->to).isEmpty(), {QStringLiteral("لطفا ابتدا صندوق مقصد را انتخاب نماييد"), toBox}}};
        break;
    default:
        sides = {{sideCode(p->from).isEmpty(), {QStringLiteral("لطفا ابتدا حساب مبدا را انتخاب نماييد"), fromBox}},
                 {sideCode(p->to).isEmpty(), {QStringLiteral("لطفا ابتدا حساب مقصد را انتخاب نماييد"), toBox}}};
        break;
    }
    for (const auto& [fails, what] : sides)
        if (fails)
            return refuse(what.first, what.second);
    if (p->desc->text().trimmed().isEmpty())
        return refuse(kMsgNoNote, p->desc);
    if (p->price->TryValue().value_or(Currency()) <= Currency())
        return refuse(kMsgNoAmount, p->price);
    if (!p->date->IsValid())
        return refuse(badDate, p->date);
    // Money leaves the source, so the source is credited and the destination debited.
    // BalanceAllows later looks at this credited account.
    AccBestankar = sideCode(p->from);
    AccBedehkar = sideCode(p->to);
    return true;
}

// With both warnings switched off nothing is read and the entry passes. If the balance cannot be
// read the entry is held back.
bool TDirectEntry::BalanceAllows(const QString& account, const Currency& amount, const Currency& addBack)
{
    if (!CompanyOptions().AlertOnNegativeBank && !CompanyOptions().AlertOnNegativeChash)
        return true;
    bool cash = false, bank = false;
    Currency balance;
    if (!TryDatabase(objectName(), {}, [&] {
            ++BalanceReads;
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT dbo._IsUnderHeading(:Acc, :Cash) AS cash, dbo._IsUnderHeading(:Acc, :Bank) AS bank, "
                                    "(SELECT a.Bedeh - a.Bestan FROM dbo.Accounting_Code a WHERE a.Acc_Code = :Acc) AS balance"));
            q.ParamByName(u"Acc").SetAsString(account);
            q.ParamByName(u"Cash").SetAsString(CompanyOptions().Acc_Sandogh.trimmed());
            q.ParamByName(u"Bank").SetAsString(CompanyOptions().Acc_Bank_Jary.trimmed());
            q.Open();
            cash = q.FieldByName(u"cash").AsBoolean();
            bank = q.FieldByName(u"bank").AsBoolean();
            balance = q.FieldByName(u"balance").AsCurrency();
        }))
        return false;
    // An account counts only if the warning for its own sort is on: a bank account passes here
    // while only the cash warning is set, and so does an account under neither heading.
    if (!((bank && CompanyOptions().AlertOnNegativeBank) || (cash && CompanyOptions().AlertOnNegativeChash)))
        return true;
    // addBack raises the balance before it is compared. With a balance of 100, an addBack of 80
    // and an amount of 150 the account holds 180 and passes; without the addBack it would be
    // refused as overdrawn.
    const Currency held = balance + addBack;
    if (held <= Currency()) {
        ShowMsg(kMsgDirectNoBalance);
        return false;
    }
    if (held < amount) {
        ShowMsg(kMsgDirectOverdraw);
        return false;
    }
    return true;
}

// Clears the page for the next entry and puts the cursor on its first choice. It works on the
// current page only, so the page must be switched before this is called.
void TDirectEntry::ResetPage()
{
    if (Notebook1->currentWidget() == Tb_HD) {
        cxCurrencyEdit1->SetValue(Currency());
        EdNote->clear();
        Fish->clear();
        L_AccSelected->setCurrentIndex(-1);
        // With a detail row open the heading stays chosen and only the detail account is cleared,
        // so the next entry continues under the same heading.
        if (!PDetail->isVisible()) {
            LU_MoeinCode->setCurrentIndex(-1);
            LU_TafsilCode->setCurrentIndex(-1);
            LbMoeinCode->clear();
            LbTafsilCode->clear();
            LU_MoeinCode->setFocus();
            // The list drops down only on a visible screen; a popup makes no sense while the
            // screen is still being set up.
            if (isVisible())
                LU_MoeinCode->DropDown();
        } else {
            LU_TafsilCode->setCurrentIndex(-1);
            LbTafsilCode->clear();
            LU_TafsilCode->setFocus();
            if (isVisible())
                LU_TafsilCode->DropDown();
        }
        return;
    }
    const TDirectTransferPage* p = ActiveTransfer();
    if (!p)
        return;
    for (const TDirectSide* s : {&p->from, &p->to}) {
        if (s->lookup)
            s->lookup->setCurrentIndex(-1);
        if (s->field)
            s->field->clear();
        s->code->clear();
    }
    // The source is empty by now, so this takes the filter off and the destination again lists
    // every account.
    if (p->kind == K::Fs_VarizB2B || p->kind == K::Fs_VarizS2S)
        SourceChanged(*p);
    p->desc->clear();
    p->fish->clear();
    p->price->SetValue(Currency());
    if (p->kind == K::FS_Hesab) {
        p->to.field->setFocus();
        return;
    }
    p->from.lookup->setFocus();
    if (isVisible())
        p->from.lookup->DropDown();
}

Currency TDirectEntry::Amount() const
{
    if (Notebook1->currentWidget() == Tb_HD)
        return cxCurrencyEdit1->TryValue().value_or(Currency());
    const TDirectTransferPage* p = ActiveTransfer();
    return p ? p->price->TryValue().value_or(Currency()) : Currency();
}

// No fee box, an unreadable text, zero and a negative figure all give no value, so the posting
// carries either a positive fee or a null one.
std::optional<Currency> TDirectEntry::BankCharge() const
{
    std::optional<Currency> c;
    if (Notebook1->currentWidget() == Tb_HD) {
        if (PBCost->isVisibleTo(Tb_HD) && kind_ == K::Fs_Hazineh)
            c = Cx_BCost->TryValue();
    } else if (const TDirectTransferPage* p = ActiveTransfer(); p && p->cost) {
        c = p->cost->TryValue();
    }
    if (c && *c > Currency())
        return c;
    return std::nullopt;
}

QString TDirectEntry::Reference() const
{
    if (Notebook1->currentWidget() == Tb_HD)
        return Fish->text();
    const TDirectTransferPage* p = ActiveTransfer();
    return p ? p->fish->text() : QString();
}

QDate TDirectEntry::DateValue() const
{
    const QString t = Notebook1->currentWidget() == Tb_HD ? Date->text() : (ActiveTransfer() ? ActiveTransfer()->date->text() : QString());
    // An invalid QDate stands for a date that is missing or wrong; PostingRecord turns it into a
    // null value.
    return IsValidFarsiDate(t.trimmed()) ? FarsiStrToDate(t.trimmed()) : QDate();
}

QString TDirectEntry::Note() const
{
    if (Notebook1->currentWidget() == Tb_HD)
        return EdNote->text().trimmed();
    const TDirectTransferPage* p = ActiveTransfer();
    return p ? p->desc->text().trimmed() : QString();
}

// ---------------------------------------------------------------------------------------
// The posting.

TRecord TDirectEntry::PostingRecord(int voucher, int number) const
{
    // AccBedehkar and AccBestankar come from ValidatePage, so PassChecks has to succeed before
    // this is called. The other values are read from the page at this moment, with the date sent
    // as midnight.
    const std::optional<Currency> charge = BankCharge();
    const QDate d = DateValue();
    return TRecord{{QStringLiteral("Sg_Nu_Sanad"), voucher},
                   {QStringLiteral("D_Nu_Sg"), number},
                   {QStringLiteral("DS_ID"), QVariant()},
                   {QStringLiteral("D_Kind"), KindInfo().code},
                   {QStringLiteral("AccCode_Bedehkar"), AccBedehkar},
                   {QStringLiteral("AccCode_Bestankar"), AccBestankar},
                   {QStringLiteral("Price_Sanad"), QVariant::fromValue(Amount())},
                   {QStringLiteral("D_NuBarge"), Reference()},
                   {QStringLiteral("D_Date"), d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant()},
                   {QStringLiteral("Note_Sanad"), Note()},
                   {QStringLiteral("ExpenseCenter"), QVariant()},
                   {QStringLiteral("Bank_Cost"), charge ? QVariant::fromValue(*charge) : QVariant()}};
}

// Runs the page checks first, because the balance check needs the credited account that they set.
bool TDirectEntry::PassChecks()
{
    if (!ValidatePage())
        return false;
    // No balance is read on the account-to-account page nor for an income.
    if (kind_ == K::FS_Hesab || kind_ == K::Fs_Daramad)
        return true;
    // Only the credited account is examined, since it is the one the money leaves.
    return BalanceAllows(AccBestankar, Amount(), AddBack(AccBestankar));
}

// Prepares what the kinds have in common: the call, a text for each refusal, the success message
// and the activity entry. The caller still has to choose the voucher and say what follows a
// posting.
TDocumentIssue TDirectEntry::Posting(TSavePath path, int activityKind, const QString& numberLine)
{
    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    Q_UNUSED(path);
    d.voucherField = QStringLiteral("Sg_Nu_Sanad");
    d.call = kSabteDirect;
    d.outcomes = {{.code = -1, .text = kMsgDirectBadDebit},
                  {.code = -2, .text = kMsgDirectBadCredit},
                  {.code = -5, .text = kMsgDirectFailed},
                  {.code = -9, .text = kMsgDirectOverdraw}};
    d.failure = kMsgDirectFailed;
    const QString activity = KindInfo().activity;
    // The activity name and the number line are captured by value, because the message is put
    // together after this method has returned.
    d.success = [activity, numberLine](const TIssueResult& r) {
        return QStringLiteral("ثبت مورد نظر به درستي انجام شد\rشماره سند = ") + r.out.Text(u"Sg_Nu_Sanad") + u'\r' + numberLine
            + activity + QStringLiteral(" = ") + r.out.Text(u"D_Nu_Sg");
    };
    d.activity = {activityKind, activity, QStringLiteral("D_Nu_Sg")};
    return d;
}

void TDirectEntry::PrintPosting(int dsId)
{
    TIssuePrint p;
    p.group = KindInfo().reportGroup;
    // The entry's DS_ID is handed to the report under the parameter name D_NU, and is captured by
    // value because the report is filled later.
    p.fill = [dsId](report::Report& r) {
        r.Params(QStringLiteral("DirectSanad")).ByName(QStringLiteral("D_NU")).SetAsInteger(dsId);
    };
    PrintIssuedDocument(this, p);
}

// ---------------------------------------------------------------------------------------
// Keys inside the pages.

bool TDirectEntry::eventFilter(QObject* o, QEvent* e)
{
    // Handles three things for the watched boxes: gaining the focus builds a description, losing
    // it takes over the choice, and Enter moves to the next box.
    const TDirectTransferPage* p = ActiveTransfer();
    if (e->type() == QEvent::FocusIn) {
        if (o == RzListBox1)
            ListValue = RzListBox1->currentRow();
        else if (o == EdNote && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                 && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            BuildHeadingDescription();
        else if (p && o == p->desc && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                 && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            BuildTransferDescription(*p);
    } else if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup also takes the focus but is no leaving of
        // the box; acting on it would move the user about or list accounts again for nothing.
        const bool away = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (o == RzListBox1 && away && RzListBox1->currentRow() != ListValue)
            QMetaObject::invokeMethod(this, &TDirectEntry::ListCounterAccounts, Qt::QueuedConnection);
        else if (o == LU_MoeinCode && away) {
            // Takes over a choice made by typing, for which activated may not have come.
            // HeadingLeft is queued, since the widget that receives the focus is known only once
            // this event is over.
            HeadingChosen();
            if (LU_MoeinCode->HasChoice())
                QMetaObject::invokeMethod(this, &TDirectEntry::HeadingLeft, Qt::QueuedConnection);
        }
        else if (o == LU_TafsilCode && away)
            DetailChosen();
        else if (o == L_AccSelected && away && L_AccSelected->HasChoice())
            chooseCounter();
        else if (p && away)
            for (const TDirectSide* s : {&p->from, &p->to})
                if (s->lookup && o == s->lookup) {
                    s->code->setText(s->lookup->HasChoice() ? s->lookup->KeyValue().toString() : QString());
                    if (s == &p->from && (p->kind == K::Fs_VarizB2B || p->kind == K::Fs_VarizS2S))
                        SourceChanged(*p);
                }
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        const auto move = [](QWidget* w) {
            w->setFocus();
            return true;
        };
        if (o == EdNote) {
            if (enter) {
                Save(TSavePath::Plain);
                return true;
            }
            // Marks the coming change as a deletion, so that descriptionChanged does not complete
            // the text again. An empty note has nothing to delete, and the flag would otherwise
            // swallow the next typed letter.
            if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && !EdNote->text().isEmpty())
                edFromCode = true;
            if (k == Qt::Key_Insert) {
                descriptionInsert();
                return true;
            }
            return false;
        }
        // From here on only Enter counts, and on the account-to-account page the plus key too.
        // Shift with the equals key is accepted as well, as that is how many keyboards type a
        // plus.
        if (!enter && !(p && p->kind == K::FS_Hesab && (k == Qt::Key_Plus || (k == Qt::Key_Equal && ke->modifiers() & Qt::ShiftModifier))))
            return TQxForm::eventFilter(o, e);
        if (o == RzListBox1) {
            ListCounterAccounts();
            return true;
        }
        if (o == LU_MoeinCode && LU_MoeinCode->HasChoice()) {
            HeadingChosen();
            // Enter leads to the next thing still open: the detail account if its row shows, then
            // the kind list while there is no counter account, and otherwise the amount.
            return move(PDetail->isVisible() ? static_cast<QWidget*>(LU_TafsilCode)
                                             : LbCodeTarafHesab->text().isEmpty() ? static_cast<QWidget*>(RzListBox1)
                                                                                  : cxCurrencyEdit1);
        }
        if (o == LU_TafsilCode && LU_TafsilCode->HasChoice()) {
            DetailChosen();
            return move(LbCodeTarafHesab->text().isEmpty() ? static_cast<QWidget*>(RzListBox1) : cxCurrencyEdit1);
        }
        if (o == L_AccSelected && L_AccSelected->HasChoice()) {
            chooseCounter();
            return move(cxCurrencyEdit1);
        }
        if (o == Date)
            return move(cxCurrencyEdit1);
        if (o == cxCurrencyEdit1)
            return move(Fish);
        // The fee box is a stop on the way only while it is shown; otherwise the reference leads
        // straight to the note.
        if (o == Fish)
            return move(PBCost->isVisible() ? static_cast<QWidget*>(Cx_BCost) : EdNote);
        if (o == Cx_BCost)
            return move(EdNote);
        if (!p)
            return TQxForm::eventFilter(o, e);
        // The plus key opens the picker in the two account fields and is passed on in the other
        // boxes of that page.
        if (p->kind == K::FS_Hesab && !enter) {
            if (o == p->from.field || o == p->to.field) {
                PickHesab(o == p->from.field);
                return true;
            }
            return false;
        }
        if (o == p->to.field)
            return move(p->from.field);
        if (o == p->from.field)
            return move(p->price);
        // Without a choice Enter falls through to the base class, so the user is not led past an
        // empty source.
        if (o == p->from.lookup && p->from.lookup->HasChoice()) {
            p->to.lookup->setFocus();
            p->to.lookup->DropDown();
            return true;
        }
        if (o == p->to.lookup && p->to.lookup->HasChoice())
            return move(p->price);
        if (o == p->date || o == p->price)
            return move(o == p->date ? static_cast<QWidget*>(p->price) : p->fish);
        if (o == p->fish)
            return move(p->cost ? static_cast<QWidget*>(p->cost) : p->desc);
        if (p->cost && o == p->cost)
            return move(p->desc);
        // On a transfer page Enter in the description goes to the save button, while in the note
        // of the expense and income page it saves at once.
        if (o == p->desc)
            return move(p->save);
    }
    return TQxForm::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------
// The form.

TFDirectSabteInSanad::TFDirectSabteInSanad(QWidget* owner) : TDirectEntry(owner, false)
{
    setObjectName(QStringLiteral("FDirectSabteInSanad"));
    setWindowTitle(QStringLiteral("عمليات حسابداري خودکار"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    for (const TDirectKind& k : DirectKinds()) {
        auto* b = new QPushButton(k.formButton, this);
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("B_") + k.code);
        bar->addWidget(b);
        B_Kinds << b;
        // The kind is copied for the handlers, so that they do not depend on the loop's reference.
        const KindOfFormDirectSabtInSanad kind = k.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { SetUpKind(kind, true); });
        const int digit = k.key;
        key(QKeySequence(Qt::CTRL | Qt::Key(digit)), [this, kind] { SetUpKind(kind, true); });
        // Digits from the keypad arrive with KeypadModifier, so the same key needs a second
        // shortcut to work from there.
        key(QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key(digit)), [this, kind] { SetUpKind(kind, true); });
    }
    v->addLayout(bar);
    v->addWidget(L_Title);
    v->addWidget(Notebook1, 1);
    // Starts on the opening page with no kind chosen, and Save does nothing until SetUpKind has
    // shown another page.
    Notebook1->setCurrentWidget(Tb_Main);
}

// Nothing is sent unless a kind is chosen and its page passes all checks.
void TFDirectSabteInSanad::Save(TSavePath path)
{
    if (!HasKind() || Notebook1->currentWidget() == Tb_Main || !PassChecks())
        return;
    TDocumentIssue d = Posting(path, AcKindCreate, QStringLiteral(" شماره "));
    // A plain save finds the voucher by the entry's date, a save into a chosen voucher asks the
    // user for the number, and a save with print leaves the choice to the server.
    d.voucher = path == TSavePath::Plain ? TVoucherChoice::ByDate
        : path == TSavePath::ChosenVoucher ? TVoucherChoice::Ask
                                           : TVoucherChoice::Server;
    d.voucherDate = DateValue();
    d.voucherQuestion = kMsgDirectAskVoucher;
    const bool print = path == TSavePath::WithPrint;
    // Only the print flag and the screen are captured. The print comes before the reset and takes
    // the entry by the DS_ID returned, not from the boxes.
    d.issued = [this, print](const TIssueResult& r) {
        if (print)
            PrintPosting(r.out.Value(u"DS_ID").toInt());
        ResetPage();
    };
    // The voucher and the number within it are passed as zero, since neither is known for a new
    // entry.
    IssueDocument(std::move(d), PostingRecord(0, 0));
}

// A chosen side or a positive amount counts as work; a note, date or reference alone does not. The
// opening page has nothing to lose.
bool TFDirectSabteInSanad::HasUnsavedWork() const
{
    if (!HasKind())
        return false;
    if (Notebook1->currentWidget() == Tb_HD)
        return LU_MoeinCode->HasChoice() || !LbCodeTarafHesab->text().trimmed().isEmpty() || Amount() > Currency();
    if (const TDirectTransferPage* p = ActiveTransfer())
        return !p->from.code->text().trimmed().isEmpty() || !p->to.code->text().trimmed().isEmpty() || Amount() > Currency();
    return false;
}

bool TFDirectSabteInSanad::AskToClose()
{
    // The question comes only when something would be lost; any answer but yes keeps the screen
    // open.
    return !HasUnsavedWork() || AskMsg(kMsgAskLeaveUnsaved, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void RegisterDirectSabteInSanadScreens()
{
    RegisterScreen<TFDirectSabteInSanad>(QStringLiteral("TFDirectSabteInSanad"));
}
