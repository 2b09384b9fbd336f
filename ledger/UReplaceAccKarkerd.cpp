/*
 * Takes two account codes, typed or picked, and calls the procedure that moves voucher lines from
 * the first to the second. Each change of a code box runs codeTyped, which looks up the code and
 * its levels; on the source side it also re-reads the listed lines. Move depends on that list: it
 * needs an open, non-empty MsLines, takes the voucher of the selected line from it when the scope
 * asks for one, and reads it again before the question and after a success.
 */
#include "ledger/UReplaceAccKarkerd.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "ledger/UChart.h"
#include "ledger/UFindCode.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kMoveWarning = QStringLiteral(
    "کاربر گرامی ، با توجه به حساس بودن این عملیات ، لطفا توجه لازم را داشته باشید . \r"
    " اصلاح سندهای مربوط به تمامی عملیاتی که بصورت اتوماتیک صادر می شود ، \r"
    " ممکن است منجر به مغایرت در گزارشات و داده های سیستم شود \r"
    " تمامی عواقب انتقال به عهده کاربر می باشد و شرکت verozizi هیچ مسئولیتی نخواهد داشت .");

// The move; the activity's text names both codes, so each run takes a copy with it.
const TOperation kReplaceAccKarkerd{
    .procedure = QStringLiteral("ReplaceAccKarkerd;1"),
    .args = {TArg("sAccCode"), TArg("DAccCode"), TArg("NuSanad")},
    .success = TSuccess::NonNegative,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// The name shown for a code of each level's length that is not in the chart.
QString missingText(int level)
{
    switch (level) {
    case 1: return QStringLiteral("کد گروه صحيح نمي باشد");
    case 2: return QStringLiteral("کد کل صحيح نمي باشد");
    case 3: return QStringLiteral("کد معين صحيح نمي باشد");
    default: return QStringLiteral("کد تفصيل صحيح نمي باشد");
    }
}

} // namespace

TFReplaceAccKarkerd::TFReplaceAccKarkerd(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FReplaceAccKarkerd"));
    setWindowTitle(QStringLiteral("چينش اسناد حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    // buildSide has to run before the two boxes go into the layout, because it creates them and
    // fills the other pointers of each TSide.
    buildSide(Source, QStringLiteral("انتخاب حساب میدا"), "Source");
    buildSide(Replacement, QStringLiteral("انتخاب حساب جایگزین "), "Replacement");
    sides->addWidget(Source.box, 1);
    sides->addWidget(Replacement.box, 1);
    root->addLayout(sides);

    MsLines.SetConnection(&company());
    // A line's Num is the header's A_Num, while the grid shows M_Num; Num is selected as well
    // because Move passes it on. Only lines with exactly this code match, so a parent account does
    // not bring in the lines of its sub-accounts.
    MsLines.SetSQL(QStringLiteral(
        "SELECT s.ID, s.Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE, dbo.pdate(h.User_Date) AS sh_date, h.M_Num "
        "FROM dbo.Sanad s JOIN dbo.HeadS h ON s.Num = h.A_Num WHERE s.Acc_Code = :Acc_Code ORDER BY h.M_Num, s.ID"));
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("NOTE"), QStringLiteral("شرح سند "), 260, true, true},
                      {QStringLiteral("BEDEH"), QStringLiteral("بدهکار"), 120, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("BESTAN"), QStringLiteral("بستانکار"), 120, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("sh_date"), QStringLiteral("تاریخ "), 90, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("شماره سند "), 80, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetDataSet(&MsLines);
    root->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    Rg_Scope = new ui::RadioGroup(QString(), {QStringLiteral("اعمال روی همه اسناد"), QStringLiteral("اعمال روی سند انتخاب شده")},
                                  this, Qt::Horizontal);
    Rg_Scope->setObjectName(QStringLiteral("Rg_Scope"));
    Rg_Scope->SetItemIndex(0);
    bottom->addWidget(Rg_Scope);
    bottom->addStretch();
    B_Move = ui::Named(new QPushButton(QStringLiteral("انتقال کارکرد"), this), "B_Move");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), this), "B_Back");
    for (QPushButton* b : {B_Move, B_Back}) {
        // Otherwise Enter in a code box could press one of the dialog's buttons.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    ui::SetButtonResult(*B_Back, QDialog::Rejected);
    connect(B_Move, &QPushButton::clicked, this, &TFReplaceAccKarkerd::Move);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    root->addLayout(bottom);
    resize(820, 560);
}

// Fills one TSide and connects its signals. The handlers keep a reference to side, so it has to be
// a member that lives as long as the dialog. The prefix keeps the object names of the two sides
// apart, as in E_CodeSource and E_CodeReplacement.
void TFReplaceAccKarkerd::buildSide(TSide& side, const QString& caption, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    side.box = new QGroupBox(caption, this);
    side.box->setObjectName(QStringLiteral("G_") + p);
    auto* g = new QGridLayout(side.box);
    g->addWidget(new QLabel(QStringLiteral("کد حساب :"), side.box), 0, 0);
    side.E_Code = new ui::DigitEdit(side.box);
    side.E_Code->setObjectName(QStringLiteral("E_Code") + p);
    side.E_Code->setLayoutDirection(Qt::LeftToRight);
    g->addWidget(side.E_Code, 0, 1);
    side.B_Pick = new QPushButton(QStringLiteral("..."), side.box);
    side.B_Pick->setObjectName(QStringLiteral("B_Pick") + p);
    side.B_Pick->setToolTip(QStringLiteral("تغيير کد حساب"));
    side.B_Pick->setAutoDefault(false);
    side.B_Pick->setFixedWidth(32);
    g->addWidget(side.B_Pick, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), side.box), 1, 0);
    side.L_Name = new QLabel(side.box);
    side.L_Name->setObjectName(QStringLiteral("L_Name") + p);
    side.L_Name->setFrameShape(QFrame::StyledPanel);
    g->addWidget(side.L_Name, 1, 1, 1, 2);
    auto* path = new QGroupBox(QStringLiteral("  درختواره حساب انتخاب شده:  "), side.box);
    auto* pg = new QGridLayout(path);
    // Labels and captions both run from level 1 to level 4, the order in which codeTyped fills
    // them.
    QLabel** names[] = {&side.L_Groh, &side.L_Koll, &side.L_Moein, &side.L_Tafzil};
    const char* captions[] = {"گروه", "کــــل", "معين", "تفضيل"};
    for (int i = 0; i < 4; ++i) {
        pg->addWidget(new QLabel(QString::fromUtf8(captions[i]), path), i, 0);
        *names[i] = new QLabel(path);
        (*names[i])->setFrameShape(QFrame::StyledPanel);
        (*names[i])->setMinimumWidth(220);
        pg->addWidget(*names[i], i, 1);
    }
    pg->setColumnStretch(1, 1);
    g->addWidget(path, 2, 0, 1, 3);
    g->setColumnStretch(1, 1);
    connect(side.E_Code, &QLineEdit::textChanged, this, [this, &side] { codeTyped(side); });
    connect(side.B_Pick, &QPushButton::clicked, this, [this, &side] { Pick(side); });
}

// Runs at each change of the box, whether typed or set by Pick. A code is looked up only when its
// length is exactly that of a level; between two levels no name is asked for and no message
// interrupts the typing.
void TFReplaceAccKarkerd::codeTyped(TSide& side)
{
    const QString code = side.E_Code->text().trimmed();
    QLabel* path[] = {side.L_Groh, side.L_Koll, side.L_Moein, side.L_Tafzil};
    if (code.isEmpty())
        for (QLabel* l : path)
            l->clear();
    int level = 0;
    for (int n = 1; n <= 4 && !level; ++n)
        if (code.length() == AccLevelLength(n))
            level = n;
    if (level) {
        // values holds the whole code and then its prefix for each level, empty for levels deeper
        // than the code. If the level lengths were 1, 3, 5 and 8, the code 10203 would be level 3
        // and give 10203, 1, 102, 10203 and an empty string.
        QVariantList values{code};
        for (int n = 1; n <= 4; ++n)
            values << (code.length() >= AccLevelLength(n) ? code.left(AccLevelLength(n)) : QString());
        QVariantList row;
        // All five names are collected before a label is touched, so a failed call does not leave
        // the names of two codes mixed.
        if (TryDatabase(objectName(), kMsgDbError, [&] {
                for (const QVariant& v : values)
                    row << FunctionValue(company(), QStringLiteral("AccountName"), {{"Acc_Code", v}});
            })) {
            // A null name for the whole code means that it is not in the chart. The text is then
            // selected, so the next digit typed replaces it.
            if (row.at(0).isNull()) {
                side.L_Name->clear();
                ShowMsg(missingText(level));
                side.E_Code->selectAll();
                side.E_Code->setFocus();
            } else {
                side.L_Name->setText(row.at(0).toString());
                for (int i = 0; i < 4; ++i)
                    path[i]->setText(row.at(i + 1).toString());
            }
        }
    }
    // The sides are told apart by address. Only the source lists lines, and it does so at each
    // change whatever the code's length, so the list follows the box.
    if (&side == &Source)
        ReadLines();
}

void TFReplaceAccKarkerd::ReadLines()
{
    TryDatabase(objectName(), kMsgDbError, [&] {
        // The query has to be closed and opened again for the new code to take effect. A failed
        // Open can leave it closed, which is why Move tests Active as well as IsEmpty.
        MsLines.Close();
        BindParams(MsLines, {{"Acc_Code", Source.E_Code->text()}});
        MsLines.Open();
    });
}

void TFReplaceAccKarkerd::Pick(TSide& side)
{
    TFindCodeOpen o;
    o.page = TFindCodePage::Tree;
    o.modeChoice = false;
    o.below = Source.E_Code;
    if (const auto c = FindAccountCode(this, o)) {
        // When the text differs from what the box holds, setText runs codeTyped at once; the
        // picker's name is written afterwards and so is the one that stays in L_Name.
        side.E_Code->setText(c->AccCode);
        side.L_Name->setText(c->AccName);
    } else {
        side.E_Code->clear();
    }
}

void TFReplaceAccKarkerd::Move()
{
    if (!MsLines.Active() || MsLines.IsEmpty())
        return;
    if (!UserAccess.FGM_ChangeArticleType) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // The voucher has to be read before ReadLines, because reopening the query loses the selected
    // line. With the scope of all vouchers the variant stays invalid.
    const QVariant voucher = Rg_Scope->ItemIndex() == 1 ? MsLines.FieldByName(u"Num").Value() : QVariant();
    // The lines may have changed since they were listed, so the test is repeated on fresh rows
    // before the user is asked.
    ReadLines();
    if (!MsLines.Active() || MsLines.IsEmpty())
        return;
    ShowMsg(kMoveWarning);
    if (!AskYesNo(QStringLiteral("آیا مطمئن به انتقال کارکرد بین حساب های انتخاب شده هستید ؟")))
        return;
    const QString source = Source.E_Code->text();
    const QString replacement = Replacement.E_Code->text();
    TOperation op = kReplaceAccKarkerd;
    op.activity = {AcKindEdit, QStringLiteral(" انتقال کارکرد حساب انتخاب شده ") + source +
                                   QStringLiteral(", حساب جایگزین شده") + replacement};
    // An invalid variant becomes a null of type int, so the parameter still has a type. With scope
    // 1 on a line whose Num is 15, NuSanad is 15; with scope 0 it is that null.
    const TRecord rec{{QStringLiteral("sAccCode"), source},
                      {QStringLiteral("DAccCode"), replacement},
                      {QStringLiteral("NuSanad"), voucher.isValid() ? voucher : QVariant(QMetaType::fromType<int>())}};
    if (RunOperation(op, rec, objectName()).Ok()) {
        ShowMsg(QStringLiteral("عملیات بدرستی انجام شد"));
        ReadLines();
    }
}

void TFReplaceAccKarkerd::FormShow()
{
    Source.E_Code->setFocus();
}

void TFReplaceAccKarkerd::keyPressEvent(QKeyEvent* e)
{
    // F5 goes through the same tests and questions as the button. With a modifier it is passed on
    // to QDialog, as is Esc, which rejects the dialog.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        Move();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegisterReplaceAccScreen() { RegisterScreen<TFReplaceAccKarkerd>(QStringLiteral("TFReplaceAccKarkerd")); }
