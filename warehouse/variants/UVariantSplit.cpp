/*
 * Builds the two-list dialog in which rows are picked from an available list until their
 * quantities make up a requested one. The constructor lays out the widgets and binds keys, clicks
 * and searches to handlers that a derived dialog supplies as virtual methods. State flows through
 * two stored quantities: the derived dialog sets the request, and its RefreshLists is relied on to
 * bring the selected sum up to date. Confirm compares the two and is the gate for the button,
 * Ctrl+S, Esc and an automatic close after a choice.
 */
#include "warehouse/variants/UVariantSplit.h"

#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>


namespace {

QLabel* title(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // AlignLeading follows the layout direction, so the caption sits at the right in this
    // right-to-left dialog.
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

} // namespace

TVariantSplitDialog::TVariantSplitDialog(QWidget* owner, const Texts& texts)
    : TPickerDialog(owner ? owner : ui::DialogParent()), texts_(texts)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // What is asked for and what is chosen: names at the right, codes and quantities beside.
    auto* info = new QHBoxLayout;
    infoRight_ = new QFormLayout;
    infoLeft_ = new QFormLayout;
    LAnbarName = variants::NewShownBox(this, "LAnbarName");
    LKalaName = variants::NewShownBox(this, "LKalaName");
    EdACode = variants::NewShownBox(this, "EdACode");
    EdKCode = variants::NewShownBox(this, "EdKCode");
    // Codes read left to right, so these boxes override the direction set on the whole dialog.
    EdACode->setLayoutDirection(Qt::LeftToRight);
    EdKCode->setLayoutDirection(Qt::LeftToRight);
    EdRequest = ui::Named(new ui::CurrencyEdit(this), "EdRequest");
    EdRequest->setReadOnly(true);
    EdRequest->setFocusPolicy(Qt::NoFocus);
    EdSelected = variants::NewShownBox(this, "EdSelected");
    EdSelected->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute stops Qt from mirroring the alignment, which keeps the number at the physical
    // left.
    EdSelected->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    infoRight_->addRow(QStringLiteral("نام انبار :"), LAnbarName);
    infoRight_->addRow(QStringLiteral("نام کالا :"), LKalaName);
    infoLeft_->addRow(QStringLiteral("کد انبار :"), EdACode);
    infoLeft_->addRow(QStringLiteral("کد کالا :"), EdKCode);
    // In a right-to-left row the first layout added lands at the right, so the order of these two
    // calls decides the sides; the names get 3 parts of the width to the codes' 2.
    info->addLayout(infoRight_, 3);
    info->addLayout(infoLeft_, 2);
    root->addLayout(info);
    auto* quantities = new QFormLayout;
    auto* qrow = new QHBoxLayout;
    auto* q1 = new QFormLayout;
    q1->addRow(QStringLiteral("تعداد مورد درخواست :"), EdRequest);
    auto* q2 = new QFormLayout;
    q2->addRow(QStringLiteral("تعداد انتخاب شده : "), EdSelected);
    qrow->addLayout(q1);
    qrow->addLayout(q2);
    quantities->addRow(qrow);
    root->addLayout(quantities);

    // The search and the commands.
    auto* searchRow = new QHBoxLayout;
    auto* search = new QGroupBox(texts.searchTitle, this);
    auto* sl = new QHBoxLayout(search);
    EdSearchName = ui::Named(new QLineEdit(search), "EdSearchName");
    EdSearchCode = ui::Named(new ui::LatinEdit(search), "EdSearchCode");
    sl->addWidget(new QLabel(texts.searchName, search));
    sl->addWidget(EdSearchName, 3);
    sl->addWidget(new QLabel(texts.searchCode, search));
    sl->addWidget(EdSearchCode, 2);
    searchRow->addWidget(search, 1);
    BtnNew = ui::Named(new QPushButton(texts.newButton, this), "BtnNew");
    BtnAssign = ui::Named(new QPushButton(texts.assignButton, this), "BtnAssign");
    for (QPushButton* b : {BtnNew, BtnAssign}) {
        // Push buttons in a QDialog are auto-default, so Enter in a search box could press one of
        // them; here Enter has to move to the list instead.
        b->setAutoDefault(false);
        searchRow->addWidget(b, 0, Qt::AlignBottom);
    }
    root->addLayout(searchRow);

    // The two lists: available at the right, chosen at the left.
    auto* lists = new QHBoxLayout;
    auto* availableColumn = new QVBoxLayout;
    availableColumn->addWidget(title(this, texts.availableTitle));
    G_Available = grid::NewBoundGrid(this, "G_Available", nullptr, {});
    availableColumn->addWidget(G_Available, 1);
    chosenColumn_ = new QVBoxLayout;
    chosenColumn_->addWidget(title(this, texts.chosenTitle));
    G_Chosen = grid::NewBoundGrid(this, "G_Chosen", nullptr, {});
    chosenColumn_->addWidget(G_Chosen, 1);
    // HeaderEdit and HeaderDelete get their labels here, so this has to run before WireChosenBar
    // uses them.
    chosenColumn_->addLayout(variants::NewChosenBar(this, variants::kEditChosen, texts.deleteSection, HeaderEdit, HeaderDelete));
    lists->addLayout(availableColumn, 1);
    lists->addLayout(chosenColumn_, 1);
    root->addLayout(lists, 1);

    BtnOk = variants::AddConfirmRow(this, root, texts.okButton);

    // The handlers are pure virtual in this class, so they are wrapped in lambdas that run only on
    // a later event, when the derived object exists; calling them directly in this constructor
    // would fail.
    connect(BtnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { Confirm(); });
    connect(G_Available, &QAbstractItemView::doubleClicked, this, [this] { ChooseAvailable(); });
    // Enter on the available list chooses; from the name box Enter or Left goes to the list
    // and Down to the code box, from the code box Enter, Left or Down to the list.
    ui::OnEnterKey(G_Available, [this] { ChooseAvailable(); });
    const auto toList = [this] { G_Available->setFocus(); };
    ui::EnterMovesTo(EdSearchName, G_Available);
    ui::OnKey(EdSearchName, Qt::Key_Left, toList);
    ui::OnKey(EdSearchName, Qt::Key_Down, [this] { EdSearchCode->setFocus(); });
    ui::EnterMovesTo(EdSearchCode, G_Available);
    ui::OnKey(EdSearchCode, Qt::Key_Left, toList);
    ui::OnKey(EdSearchCode, Qt::Key_Down, toList);
    variants::WireChosenBar(HeaderEdit, HeaderDelete, [this] { EditChosen(); }, [this] { DeleteChosen(); });
    // textEdited fires for typing only, so ClearSearch can empty the boxes without starting a
    // search. The lambda reads the stored texts_, because the constructor's parameter may be gone
    // by then.
    connect(EdSearchName, &QLineEdit::textEdited, this,
            [this](const QString& t) { G_Available->SearchText(texts_.nameField, t); });
    connect(EdSearchCode, &QLineEdit::textEdited, this,
            [this](const QString& t) { G_Available->SearchText(texts_.codeField, t); });
    // Needs both G_Chosen and BtnOk to exist, so it stays after their creation.
    AddChosenLevel(G_Chosen);
    resize(1040, 640);
}

void TVariantSplitDialog::SetRequest(Quantity q)
{
    request_ = q;
    variants::SetBoxQuantity(EdRequest, q);
}

void TVariantSplitDialog::SetSelected(Quantity q)
{
    // The number is kept beside its text because Confirm compares the stored quantities and never
    // parses the boxes.
    selected_ = q;
    EdSelected->setText(variants::QuantityText(q));
}

void TVariantSplitDialog::ClearSearch()
{
    EdSearchName->clear();
    EdSearchCode->clear();
}

// Each grid wired here shares the same two handlers, which are not told which grid called; an
// override that serves two levels has to find that out itself.
void TVariantSplitDialog::AddChosenLevel(grid::GridView* g)
{
    variants::WireChosenList(g, BtnOk, [this] { EditChosen(); }, [this] { DeleteChosen(); });
}

void TVariantSplitDialog::FocusNameBox() { EdSearchName->setFocus(); }

void TVariantSplitDialog::FocusCodeBox() { EdSearchCode->setFocus(); }

void TVariantSplitDialog::Confirm()
{
    // Read first, so that the comparison uses the current sum and not the one from the last
    // refresh.
    RefreshLists();
    // Any difference counts, above or below: with a request of 10, a sum of 10 closes at once,
    // while 7 or 12 goes on to the branches below.
    if (Request() == Selected())
        QDialog::accept();
    else if (!leaveRefused_.isEmpty())
        ShowMsg(leaveRefused_);
    else if (variants::AskQuestion(texts_.askLeave))
        QDialog::accept();
}

void TVariantSplitDialog::AfterChoice()
{
    ClearSearch();
    FocusNameBox();
    // Uses the sum as last set, so a derived dialog has to refresh it before calling this. With a
    // request of 5 and 3 chosen the dialog waits for more; once 2 more are counted it confirms,
    // which reads the lists again.
    if (Request() == Selected())
        Confirm();
}

void TVariantSplitDialog::AfterCreate(db::Query& available, QStringView codeField, int made)
{
    // A code of 0 means nothing was created, so the lists and the current row stay as they are.
    if (made > 0) {
        RefreshLists();
        // The new row can be found only after the refresh has read it into the list.
        available.Locate(codeField, made);
        G_Available->setFocus();
    }
    FocusCodeBox();
}
