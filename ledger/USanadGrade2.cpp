#include "ledger/USanadGrade2.h"

#include "core/UTextUtils.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherParts.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Table.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSanadGrade2");

// The lines of one voucher (:Num, its A_Num); the order is added after.
const char* const kLinesSql = R"(
SELECT s.ID, s.Num, s.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, s.BEDEH, s.BESTAN, s.NOTE, s.Comment, s.Edit_FLag,
       s.ExpenseCenter, s.Type, s.tarikh
FROM dbo.Sanad2 s
LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code
WHERE s.Num = :Num
)";

} // namespace

// ---------------------------------------------------------------------------------------
// Building

TFSanadGrade2::TFSanadGrade2(QWidget* owner, const TVoucherOpen& open)
    : TVoucherWindow(owner, kSecondVoucherSet, kWho, QStringLiteral("ثبت و صدور اسناد جايگزين"))
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    buildTop(root);
    buildMiddle(root);
    buildFooter(root);
    buildMenu();
    const bool empty = startOn();
    if (readOnly_) {
        for (QWidget* w : std::initializer_list<QWidget*>{K_New, K_Repeat, K_Delete, K_Edit, Tb_New, B_ChangeDate, B_Fix})
            w->setEnabled(false);
    }
    if (!empty && !open.view) {
        if (const int last = lastVoucherNumber())
            SEdit1->setText(QString::number(last));
    }
}

TFSanadGrade2::~TFSanadGrade2() = default;

void TFSanadGrade2::buildTop(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;
    auto* strip = new QVBoxLayout;
    const TVoucherTop parts = buildVoucherTop(this, QStringLiteral("جستجو در سند "));
    for (QPushButton* b : {B_Fix, B_Refresh, B_Back})
        strip->addWidget(b);
    CheckBox1 = ui::Named(new QCheckBox(QStringLiteral("وضعيت تراز"), this), "CheckBox1");
    CheckBox2 = ui::Named(new QCheckBox(QStringLiteral("وضعيت قطعي بودن"), this), "CheckBox2");
    for (QCheckBox* c : {CheckBox1, CheckBox2}) {
        // They show the state; the user does not tick them.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }
    parts.voucher->addWidget(CheckBox1, 0, 3);
    parts.voucher->addWidget(CheckBox2, 1, 3);

    top->addLayout(strip);
    top->addLayout(parts.search, 1);
    top->addLayout(parts.voucher, 1);
    root->addLayout(top);
}

void TFSanadGrade2::buildMiddle(QVBoxLayout* root)
{
    auto* middle = new QHBoxLayout;
    DBGrid1 = ui::Named(new grid::GridView(this), "DBGrid1");
    const auto col = [](const char* f, const char* caption, int width, bool visible = true) {
        return grid::GridColumn{QString::fromLatin1(f), QString::fromUtf8(caption), width, visible, true};
    };
    // From the right: the amounts first, as a voucher is read.
    DBGrid1->SetColumns({col("BESTAN", "بستانکار", 95), col("BEDEH", "بدهکار", 95), col("NOTE", "شرح", 175),
                         col("Acc_Name", "نام حساب", 125), col("Acc_Code", "کد حساب", 110),
                         col("tarikh", "تاريخ درج آرتيکل حسابداري", 140, false)});
    SetUpVoucherGrid(*DBGrid1, MsArticles, objectName(), QStringLiteral("Grid1"), SEdit1, [this] { SaveGridLayout(); });
    for (const char* sum : {"BEDEH", "BESTAN"})
        DBGrid1->SetColumnSummaryFormat(QString::fromLatin1(sum), kRialSumFormat);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPath(); });

    // The side panel: the current line's account path, and the line panel.
    Pc_Side = ui::Named(new QTabWidget(this), "Pc_Side");
    Pc_Side->setMaximumWidth(250);
    Tb_Path = ui::Named(new QWidget(Pc_Side), "Tb_Path");
    auto* path = new QGridLayout(Tb_Path);
    const auto level = [&](int row, const char* caption, const char* name) {
        path->addWidget(new QLabel(QString::fromUtf8(caption), Tb_Path), row * 2, 0);
        auto* l = ui::Named(new QLabel(Tb_Path), name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setWordWrap(true);
        path->addWidget(l, row * 2 + 1, 0);
        return l;
    };
    L_Groh = level(0, "گروه حساب", "L_Groh");
    L_Koll = level(1, "حساب کل", "L_Koll");
    L_Moein = level(2, "حساب معين", "L_Moein");
    L_Tafzil = level(3, "حساب تفصيلي", "L_Tafzil");
    path->setRowStretch(8, 1);
    Pc_Side->addTab(Tb_Path, QStringLiteral("درختواره حساب"));

    Tb_New = ui::Named(new QWidget(Pc_Side), "Tb_New");
    auto* g = new QGridLayout(Tb_New);
    E_AccCode = ui::Named(new QLineEdit(Tb_New), "E_AccCode");
    E_AccCode->setLayoutDirection(Qt::LeftToRight);
    L_AccName = ui::Named(new QLabel(Tb_New), "L_AccName");
    L_AccName->setFrameShape(QFrame::StyledPanel);
    L_AccName->setWordWrap(true);
    B_ChangeCode = VoucherButton(Tb_New, "B_ChangeCode", QStringLiteral("تغيير کد حساب"));
    Lb_Side = ui::Named(new QListWidget(Tb_New), "Lb_Side");
    Lb_Side->addItems({QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    Lb_Side->setCurrentRow(0);
    // Both sides in sight, no scrolling.
    Lb_Side->setFixedHeight(2 * Lb_Side->sizeHintForRow(0) + 2 * Lb_Side->frameWidth() + 2);
    Lb_Side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    E_Note = ui::Named(new QLineEdit(Tb_New), "E_Note");
    E_Price = ui::Named(new ui::CurrencyEdit(Tb_New), "E_Price");
    B_Save = VoucherButton(Tb_New, "B_Save", QStringLiteral("ذخيره"));
    B_Clear = VoucherButton(Tb_New, "B_Clear", QStringLiteral("پاک کردن"));
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("کد حساب :"), Tb_New), row, 0);
    g->addWidget(E_AccCode, row++, 1);
    g->addWidget(B_ChangeCode, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), Tb_New), row, 0);
    g->addWidget(L_AccName, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("ماهيت :"), Tb_New), row, 0);
    g->addWidget(Lb_Side, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("شرح :"), Tb_New), row, 0);
    g->addWidget(E_Note, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("مبلغ :"), Tb_New), row, 0);
    g->addWidget(E_Price, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Save);
    buttons->addWidget(B_Clear);
    g->addLayout(buttons, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    Pc_Side->addTab(Tb_New, QStringLiteral("جدید"));
    connect(B_Save, &QPushButton::clicked, this, &TFSanadGrade2::SaveFromPanel);
    connect(B_Clear, &QPushButton::clicked, this, &TFSanadGrade2::ClearPanel);
    connect(B_ChangeCode, &QPushButton::clicked, this, &TFSanadGrade2::PickPanelAccount);
    connect(E_AccCode, &QLineEdit::textEdited, this, [this] { L_AccName->clear(); });

    middle->addWidget(DBGrid1, 1);
    middle->addWidget(Pc_Side);
    root->addLayout(middle, 1);
}

void TFSanadGrade2::buildFooter(QVBoxLayout* root)
{
    // A key focuses the grid and does its work.
    root->addWidget(buildKeyBar(true));
    QGridLayout* f = buildTotalsRow([this] {
        E_SanadNote = ui::Named(new QPlainTextEdit(this), "E_SanadNote");
        E_SanadNote->setReadOnly(true);
        E_SanadNote->setMaximumHeight(44);
    });
    f->addWidget(new QLabel(QStringLiteral("شرح سند :"), this), 1, 0);
    f->addWidget(E_SanadNote, 1, 1, 1, 7);
    root->addLayout(f);
}

void TFSanadGrade2::buildMenu() { buildMenuParts(QStringLiteral(" استخراج به فايل"), nullptr, nullptr); }

// ---------------------------------------------------------------------------------------
// Rights and states


bool TFSanadGrade2::headerStillOpen()
{
    if (refreshHeads() && heads().Locate(u"A_Num", H_A_Num)) {
        Fixed = heads().FieldByName(u"Fiexd").AsBoolean();
        CheckBox2->setChecked(Fixed);
    }
    return !Fixed;
}

bool TFSanadGrade2::stillOpen(bool asked)
{
    if (headerStillOpen())
        return true;
    if (asked)
        ShowMsg(kMsgFixedNoEdit);
    return false;
}

// A final voucher or a user who may only look: nothing happens.
bool TFSanadGrade2::mayAddArticle() { return !readOnly_ && H_A_Num && headerStillOpen() && UserMayChange(); }

bool TFSanadGrade2::mayChangeArticle(bool)
{
    if (readOnly_ || !H_A_Num || !MsArticles.Active() || MsArticles.IsEmpty())
        return false;
    if (!headerStillOpen()) {
        ShowMsg(kMsgFixedNoEdit);
        return false;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoEditForYou);
        return false;
    }
    return true;
}

bool TFSanadGrade2::mayChangeDate()
{
    if (IsAdminGroup)
        return true;
    ShowMsg(kMsgManagersDateOnly);
    return false;
}

bool TFSanadGrade2::mayFinalise()
{
    if (UserMayChange())
        return true;
    ShowMsg(kMsgNoEditForYou);
    return false;
}

bool TFSanadGrade2::balanced() const { return CheckBox1->isChecked(); }

void TFSanadGrade2::showStates(bool balanced, bool fixed)
{
    CheckBox1->setChecked(balanced);
    CheckBox2->setChecked(fixed);
}

void TFSanadGrade2::showNote(const QString& note) { E_SanadNote->setPlainText(note); }

QString TFSanadGrade2::linesSql() const { return QString::fromUtf8(kLinesSql); }

// ---------------------------------------------------------------------------------------
// The line panel

void TFSanadGrade2::ClearPanel()
{
    E_AccCode->clear();
    L_AccName->clear();
    E_Price->SetValue(Currency());
    E_Note->clear();
    Lb_Side->setCurrentRow(0);
    E_AccCode->setFocus();
}

void TFSanadGrade2::PickPanelAccount()
{
    const auto pick = PickAccount(this, E_AccCode->text().trimmed(), true, E_AccCode);
    if (!pick)
        return;
    E_AccCode->setText(pick->code);
    L_AccName->setText(pick->name);
    E_Note->setText(pick->note);
    Lb_Side->setCurrentRow(0);
    Lb_Side->setFocus();
}

void TFSanadGrade2::SaveFromPanel()
{
    if (!panelAsked() || !stillOpen(true))
        return;
    if (!UserMayChange()) {
        ShowMsg(kMsgNoEditForYou);
        return;
    }
    // The line dialog's checks: an account the user may see, its limit read now.
    if (!ValidateVoucherLine({E_AccCode, L_AccName, E_Price, E_Note, Lb_Side}))
        return;
    if (!insertArticle(articleRecord(E_AccCode->text(), Lb_Side->currentRow(), E_Price->Value(), QVariant(), QVariant(),
                                     E_Note->text()),
                       E_Note->text(), E_Price->Value()))
        return;
    ShowMsg(kMsgArticleSaved);
    ClearPanel();
}

// ---------------------------------------------------------------------------------------
// Keys

bool TFSanadGrade2::panelKey(QObject* o, QKeyEvent* k)
{
    const int key = k->key();
    if (o == E_AccCode) {
        if (key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            PickPanelAccount();
            return true;
        }
        if (IsEnterKey(k)) {
            // The typed code's name and description, when the user may post to it.
            const QString code = E_AccCode->text().trimmed();
            std::optional<TPostableAccount> acc;
            if (!code.isEmpty() && L_AccName->text().isEmpty())
                TryDatabase(kWho, QString(), [&] { acc = FindPostableAccount(code); });
            if (acc) {
                L_AccName->setText(acc->name);
                if (E_Note->text().isEmpty())
                    E_Note->setText(acc->defaultNote);
            }
            Lb_Side->setCurrentRow(0);
            Lb_Side->setFocus();
            return true;
        }
    } else if (o == Lb_Side && IsEnterKey(k)) {
        E_Note->setFocus();
        E_Note->selectAll();
        return true;
    } else if (o == E_Note && IsEnterKey(k)) {
        E_Price->setFocus();
        E_Price->selectAll();
        return true;
    } else if (o == E_Price && IsEnterKey(k)) {
        SaveFromPanel();
        return true;
    }
    return false;
}

bool TFSanadGrade2::UserMayChange() { return kSecondVoucherSet.userMayChange(); }

// ---------------------------------------------------------------------------------------

void ShowSanad2(int mNum)
{
    ShowVoucherIn<TFSanadGrade2>(UserAccess.FSanad2 != TAccessForms::NoAccess, QStringLiteral("TFSanadGrade2"),
                                 QStringLiteral("FSanadGrade2"), mNum);
}

void RegisterSecondVoucherScreens()
{
    // The main window's EditSanad2: the window on the last voucher, shown.
    RegisterVoucherWindow<TFSanadGrade2>(QStringLiteral("TFSanadGrade2"), QStringLiteral("EditSanad2"));
}
