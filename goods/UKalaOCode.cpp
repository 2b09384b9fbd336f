/*
 * Shows a dialog over the secondary codes of goods, with one page that lists, adds and deletes the
 * codes of a single goods item and another that searches the codes of all goods by name or by
 * code. The opener sets KalaCode and KalaName and chooses the page before the dialog is shown,
 * because FormShow reads only the list of the page then current. Additions and deletions go
 * through RunOperation with the operation records defined here, and the item's list is read again
 * from the database afterwards instead of being patched in the grid.
 */
#include "goods/UKalaOCode.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "goods/UGoodsItemOpen.h"
#include "core/UMessages.h"
#include "core/UListForm.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FKalaOCode");
// Must stay above kAddKalaOCode, which copies it while the file's constants are initialised in
// order of definition; statuses -1 and -5 share this text.
const QString kMsgCodeTaken = QStringLiteral("کد وارد شده،بعنوان کد براي کالايي استفاده شده است.");

} // namespace

// The procedure answers with a status that picks the message: 1 is the success, -1 to -5 are
// refusals because the code is already in use, and -10 is a general failure. Ref is not among the
// args; it is an extra value of the record, named only by the activity.
const TOperation kAddKalaOCode{
    .procedure = QStringLiteral("Add_KalaOCode;1"),
    .args = {"K_Code", "K_OCode"},
    .outcomes = {{1, "ايجاد کد کالا بدرستي انجام شد."},
                 {-1, kMsgCodeTaken},
                 {-2, "کد وارد شده،بعنوان کد فني براي کالايي استفاده شده است."},
                 {-3, "کد وارد شده،بعنوان کد کاربر براي کالايي استفاده شده است."},
                 {-4, "کد وارد شده،بعنوان بارکد براي کالايي استفاده شده است."},
                 {-5, kMsgCodeTaken},
                 {-10, "اشکال در ايجاد کد کالا"}},
    .failure = QStringLiteral("اشکال در ايجاد کد کالا"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .activity = {AcKindCreate, QStringLiteral("کد فرعی"), QStringLiteral("Ref")},
};

// A direct statement, not a procedure. It matches on both columns, so the same secondary code
// recorded under another goods item is left alone.
const TOperation kDelKalaOCode{
    .statement = QStringLiteral("DELETE FROM dbo.KalaOCode WHERE K_Code = :K_Code AND K_OCode = :K_OCode"),
    .args = {"K_Code", "K_OCode"},
    .outcomes = {{1, "حذف بدرستي انجام شد."}},
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف کد فرعی"), QStringLiteral("Ref")},
};

TFKalaOCode::TFKalaOCode(QWidget* owner) : TQxDialog(owner)
{
    setObjectName(QStringLiteral("FKalaOCode"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    root->addWidget(Pages, 1);

    // The goods item's codes.
    Tb_New = ui::Named(new QWidget(Pages), "Tb_New");
    auto* newPage = new QVBoxLayout(Tb_New);
    auto* form = new QFormLayout;
    L_KalaCode = ui::Named(new QLabel(Tb_New), "L_KalaCode");
    // The dialog runs right to left; without this a code mixing digits, letters and signs could be
    // shown in the wrong order.
    L_KalaCode->setLayoutDirection(Qt::LeftToRight);
    L_KalaName = ui::Named(new QLabel(Tb_New), "L_KalaName");
    form->addRow(QStringLiteral("کد کالا :"), L_KalaCode);
    form->addRow(QStringLiteral("نام کالا :"), L_KalaName);
    auto* addRow = new QHBoxLayout;
    Cx_KalaCode = ui::Named(new ui::LatinEdit(Tb_New, 30), "Cx_KalaCode");
    B_Add = ui::Named(new QPushButton(QStringLiteral("افزودن"), Tb_New), "B_Add");
    // Push buttons in a dialog are auto-default, so Enter in the code box would click this one as
    // well as emit returnPressed, and AddCode would run twice.
    B_Add->setAutoDefault(false);
    addRow->addWidget(Cx_KalaCode, 1);
    addRow->addWidget(B_Add);
    form->addRow(QStringLiteral("کد جديد :"), addRow);
    newPage->addLayout(form);
    MsOCode.SetConnection(&FDM1->MSConnection1);
    // Only prepared here; the list needs the K_Code parameter, which readCodes binds once the
    // goods item is known.
    MsOCode.SetStoredProcName(QStringLiteral("GoodsOtherCodes"));
    G_OCode = grid::NewBoundGrid(Tb_New, "G_OCode", &MsOCode,
                                 {{QStringLiteral("Del"), QStringLiteral("حذف"), 60, true, true},
                                  {QStringLiteral("K_OCode"), QStringLiteral("کد فرعي"), 240, true, true}});
    // The delete cell: the picture of a deletion before its text, its hint the key.
    G_OCode->SetCellDecoration([this](const db::DataSet&, int, const db::Field& f) -> QVariant {
        if (f.FieldName().compare(u"Del", Qt::CaseInsensitive) != 0)
            return {};
        return style()->standardIcon(QStyle::SP_DialogDiscardButton);
    });
    G_OCode->setToolTip(QStringLiteral("F3"));
    newPage->addWidget(G_OCode, 1);
    Pages->addWidget(Tb_New);

    // Every secondary code.
    Tb_Search = ui::Named(new QWidget(Pages), "Tb_Search");
    auto* searchPage = new QVBoxLayout(Tb_Search);
    auto* boxes = new QHBoxLayout;
    Cx_Name = ui::Named(new QLineEdit(Tb_Search), "Cx_Name");
    Cx_OCode = ui::Named(new ui::LatinEdit(Tb_Search, 30), "Cx_OCode");
    boxes->addWidget(new QLabel(QStringLiteral("نام کالا :"), Tb_Search));
    boxes->addWidget(Cx_Name, 2);
    boxes->addWidget(new QLabel(QStringLiteral("کد فرعي :"), Tb_Search));
    boxes->addWidget(Cx_OCode, 1);
    searchPage->addLayout(boxes);
    MsAllOCode.SetConnection(&FDM1->MSConnection1);
    MsAllOCode.SetStoredProcName(QStringLiteral("AllGoodsOtherCodes"));
    G_AllOCode = grid::NewBoundGrid(Tb_Search, "G_AllOCode", &MsAllOCode,
                                    {{QStringLiteral("K_Code"), QString(), -1, false, true},
                                     {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 320, true, true},
                                     {QStringLiteral("K_OCode"), QStringLiteral("کد فرعي"), 200, true, true}});
    searchPage->addWidget(G_AllOCode, 1);
    Pages->addWidget(Tb_Search);
    byName_ = new TPatternBox(Cx_Name, G_AllOCode, this);
    byName_->SetTarget(&MsAllOCode, QStringLiteral("K_Name1"));
    byCode_ = new TPatternBox(Cx_OCode, G_AllOCode, this);
    byCode_->SetTarget(&MsAllOCode, QStringLiteral("K_OCode"));
    // One box filters at a time: typing in one empties the other.
    connect(Cx_Name, &QLineEdit::textEdited, this, [this] {
        // clear() does not emit textEdited, so the two handlers cannot call each other, but it
        // does emit textChanged; the blocker keeps that from anything listening to the other box.
        QSignalBlocker b(Cx_OCode);
        Cx_OCode->clear();
        byName_->Apply();
    });
    connect(Cx_OCode, &QLineEdit::textEdited, this, [this] {
        QSignalBlocker b(Cx_Name);
        Cx_Name->clear();
        byCode_->Apply();
    });
    // After the pattern boxes' own filters, so that Down in the name box goes to the code box.
    Cx_Name->installEventFilter(this);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    // Enter must not close the dialog from a text box, as it would if this became the default
    // button.
    B_Back->setAutoDefault(false);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    resize(580, 420);

    connect(B_Add, &QPushButton::clicked, this, &TFKalaOCode::AddCode);
    connect(Cx_KalaCode, &QLineEdit::returnPressed, this, &TFKalaOCode::AddCode);
    // A click anywhere else in the row only selects it. DeleteCode takes the code from the current
    // record of MsOCode, not from the index clicked.
    connect(G_OCode, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == G_OCode->ModelColumn(QStringLiteral("Del")))
            DeleteCode();
    });
    G_OCode->installEventFilter(this);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::accept);
    SetPage(QStringLiteral("Tb_New"));
}

QString TFKalaOCode::Page() const { return Pages->currentWidget()->objectName(); }

// Any name other than Tb_Search, compared without case, gives the goods item's page. It switches
// the page and the title but reads nothing, so it belongs before the dialog is shown.
void TFKalaOCode::SetPage(const QString& page)
{
    const bool search = page.compare(u"Tb_Search", Qt::CaseInsensitive) == 0;
    Pages->setCurrentWidget(search ? Tb_Search : Tb_New);
    setWindowTitle(search ? QStringLiteral("ليست کدهاي فرعي") : QStringLiteral("افزودن کد فرعي به کالا"));
}

void TFKalaOCode::FormShow()
{
    ui::CentreInWorkArea(this);
    L_KalaCode->setText(KalaCode);
    L_KalaName->setText(KalaName);
    if (Pages->currentWidget() == Tb_New) {
        readCodes();
        Cx_KalaCode->setFocus();
    } else {
        TryDatabase(kWho, {}, [this] {
            MsAllOCode.Close();
            MsAllOCode.Open();
        });
        Cx_Name->setFocus();
    }
}

// Closes the list before binding, so that the reopened query runs with the present KalaCode and
// shows what the database now holds.
void TFKalaOCode::readCodes()
{
    TryDatabase(kWho, {}, [this] {
        MsOCode.Close();
        BindParams(MsOCode, {{"K_Code", KalaCode}});
        MsOCode.Open();
    });
}

// Reached from the button and from Enter. After a success the box is emptied for the next code;
// after a refusal the text stays and is selected, ready to be corrected or typed over.
void TFKalaOCode::AddCode()
{
    const QString code = Cx_KalaCode->text();
    if (code.isEmpty()) {
        ShowMsg(QStringLiteral("کد مورد نظر را وارد نمائيد."));
        Cx_KalaCode->setFocus();
        return;
    }
    // Ref names both codes for the activity: secondary code A12 on goods item 1001 gives
    // "A12(1001)".
    const TRecord rec{{QStringLiteral("K_Code"), KalaCode},
                      {QStringLiteral("K_OCode"), code},
                      {QStringLiteral("Ref"), code.trimmed() + u'(' + KalaCode + u')'}};
    if (RunOperation(kAddKalaOCode, rec, kWho).Ok()) {
        readCodes();
        Cx_KalaCode->clear();
    }
    Cx_KalaCode->setFocus();
    Cx_KalaCode->selectAll();
}

// Serves both the click on the delete cell and F3, and does nothing on a closed or empty list. The
// code is copied out before the operation, since readCodes closes the record it came from. The
// list is read again whatever the outcome, so a row already gone from the database disappears too.
void TFKalaOCode::DeleteCode()
{
    if (!MsOCode.Active() || MsOCode.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف هستيد؟")))
        return;
    const QString code = MsOCode.FieldByName(u"K_OCode").AsString();
    const TRecord rec{{QStringLiteral("K_Code"), KalaCode},
                      {QStringLiteral("K_OCode"), code},
                      {QStringLiteral("Ref"), code + u'(' + KalaCode + u')'}};
    RunOperation(kDelKalaOCode, rec, kWho);
    readCodes();
}

// Esc ends with accept, as the back button does, where QDialog by itself would reject; the opener
// gets the same result either way.
void TFKalaOCode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Qt calls the filter installed last first, so Down in the name box is taken here before the
// pattern box's filter sees it; returning true ends the handling of the key. F3 counts only while
// the grid of the item's own codes has the focus.
bool TFKalaOCode::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == Cx_Name && key == Qt::Key_Down) {
            Cx_OCode->setFocus();
            return true;
        }
        if (o == G_OCode && key == Qt::Key_F3) {
            DeleteCode();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Registers the same class name twice: once plain, opening without a goods item, and once for an
// opening that carries one.
void RegisterKalaOCode()
{
    RegisterScreen<TFKalaOCode>(QStringLiteral("TFKalaOCode"));
    // From the goods screen: its goods item on the page chosen.
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFKalaOCode"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        auto* f = new TFKalaOCode(owner);
        f->KalaCode = item.code;
        f->KalaName = item.name;
        // An empty page keeps Tb_New, which the constructor has already set.
        if (!item.page.isEmpty())
            f->SetPage(item.page);
        return f;
    });
}
