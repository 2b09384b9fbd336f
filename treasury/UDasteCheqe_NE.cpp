/*
 * Turns the number of a first cheque leaf and a count into a whole book of leaf numbers, and
 * stores the book. Generate reads the boxes, lets ChequeBookLeaves work out the numbers and puts
 * them in MtSerials, the table behind the grid. Validate then joins the rows of that table into
 * StrOfSerials, and NewChequeBook sends this text once the dialog has closed with OK. The leaves
 * stored are therefore the ones last generated: a later change to the count, prefix, serial or
 * suffix has no effect until Generate runs again.
 */
#include "treasury/UDasteCheqe_NE.h"

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString kWho = QStringLiteral("FDasteCheqe_NE");

const QString kHelpText = QStringLiteral(
    "فرض كنيد شماره سريال چك هاي شما به شكل زير باشد :\n\n18593/178010/18\n\n"
    "قسمت مياني شماره از هر برگه به برگه بعد يک واحد افزايش مي يابد ، پس آن را به عنوان شماره سريال (178010) وارد نماييد.\n"
    "قسمت اول را به عنوان شماره قبل از سريال (/18593) و قسمت آخر را به عنوان شماره بعد از سريال (18/) وارد نماييد.");

} // namespace

// Outcome -1 and any failure without its own text show the same message, while -2 tells the user
// that the book number is taken. RepetedSerial is read back by NewChequeBook to report the leaves
// that were skipped.
const TOperation kNewDasteCheqe{
    .procedure = QStringLiteral("New_DasteCheqe;1"),
    .args = {"Bank_ID", "DCheqeSerial_ID", "PageNum", "StrSerial"},
    .outputs = {QStringLiteral("RepetedSerial")},
    .outcomes = {{-1, kMsgBookFailed}, {-2, kMsgBookNumberUsed}},
    .failure = kMsgBookFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("H_DCheqe"), QStringLiteral("D_DCheqe")},
};

// All or nothing: one leaf that cannot be made discards the whole book, so a caller never gets a
// shortened list. With prefix "18593/", first 178010, suffix "/18" and count 3 the leaves are
// 18593/178010/18, 18593/178011/18 and 18593/178012/18.
std::optional<QStringList> ChequeBookLeaves(const QString& prefix, qint64 first, const QString& suffix, int count)
{
    // The range test subtracts from the maximum instead of adding to first, because the sum itself
    // could overflow. Past this line first + count fits in 64 bits, which the loop's bound relies
    // on.
    if (first < 0 || count <= 0 || first > std::numeric_limits<qint64>::max() - count)
        return std::nullopt;
    QStringList leaves;
    leaves.reserve(count);
    for (qint64 n = first; n < first + count; ++n) {
        const QString leaf = prefix + QString::number(n) + suffix;
        // Tested on each leaf and not just the first, since the serial can gain a digit on the
        // way. A prefix of 17 characters with serial 999 makes 20 characters and passes; the next
        // leaf, with 1000, makes 21 and the book is refused.
        if (leaf.size() > kChequeLeafLength)
            return std::nullopt;
        leaves << leaf;
    }
    return leaves;
}

// The separator leads each leaf, so "A1" and "A2" become "&A1&A2" and an empty list becomes an
// empty text.
QString ChequeBookSerials(const QStringList& leaves)
{
    QString s;
    for (const QString& l : leaves)
        if (!l.isEmpty())
            s += u'&' + l;
    return s;
}

TFDasteCheqe_NE::TFDasteCheqe_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FDasteCheqe_NE"));
    setWindowTitle(QStringLiteral("ايجاد دسته چك"));
    L_Header = ui::Named(new QLabel(this), "L_Header");
    QFont bold = L_Header->font();
    bold.setBold(true);
    L_Header->setFont(bold);
    AddRow({}, L_Header, true);
    EdBookNo = ui::Named(new ui::LatinEdit(this, 30), "EdBookNo");
    AddRow(QStringLiteral("شماره دسته چك :"), EdBookNo);
    EdCount = ui::Named(new ui::LatinEdit(this, 4, QStringLiteral("0-9")), "EdCount");
    AddRow(QStringLiteral("تــعداد بــــرگه  :"), EdCount);

    // The first leaf, left to right as it is written.
    auto* first = new QGroupBox(QStringLiteral(" مشخصات اولين برگه چك "), this);
    auto* fl = new QHBoxLayout(first);
    first->setLayoutDirection(Qt::LeftToRight);
    CbPrefix = ui::Named(new QCheckBox(QStringLiteral("شماره قبل از سريال"), first), "CbPrefix");
    EdPrefix = ui::Named(new ui::LatinEdit(first, kChequeLeafLength), "EdPrefix");
    EdSerial = ui::Named(new ui::LatinEdit(first, 18, QStringLiteral("0-9")), "EdSerial");
    CbSuffix = ui::Named(new QCheckBox(QStringLiteral("شماره بعد از سريال"), first), "CbSuffix");
    EdSuffix = ui::Named(new ui::LatinEdit(first, kChequeLeafLength), "EdSuffix");
    auto column = [&](QWidget* top, QWidget* box) {
        auto* c = new QVBoxLayout;
        c->addWidget(top);
        c->addWidget(box);
        fl->addLayout(c);
    };
    column(CbPrefix, EdPrefix);
    column(new QLabel(QStringLiteral("شماره سريال"), first), EdSerial);
    column(CbSuffix, EdSuffix);
    // The switches read right to left, their boxes as the leaf is written.
    for (QCheckBox* c : {CbPrefix, CbSuffix})
        c->setLayoutDirection(Qt::RightToLeft);
    // Both switches start unchecked, so their boxes start disabled; the toggled handlers below
    // keep each pair in step from here on.
    EdPrefix->setEnabled(false);
    EdSuffix->setEnabled(false);
    AddRow({}, first, true);

    auto* tools = new QWidget(this);
    auto* tl = new QHBoxLayout(tools);
    tl->setContentsMargins(0, 0, 0, 0);
    B_Generate = ui::Named(new QPushButton(QStringLiteral("تولید  F2"), tools), "B_Generate");
    B_Reset = ui::Named(new QPushButton(QStringLiteral("از نو  F3"), tools), "B_Reset");
    B_Help = ui::Named(new QPushButton(QStringLiteral("راهنما   Ctrl+F1"), tools), "B_Help");
    for (QPushButton* b : {B_Generate, B_Reset, B_Help}) {
        // An auto-default button in a dialog can be pressed by Enter in a line edit; here Enter
        // has to walk from box to box instead.
        b->setAutoDefault(false);
        tl->addWidget(b);
    }
    tl->addStretch(1);
    AddRow({}, tools, true);

    // The fields are made before the grid binds to them by name. Generate appends its values in
    // this same order, so a field added here needs a value there too.
    MtSerials.AddField(QStringLiteral("Row"), db::FieldKind::Integer);
    MtSerials.AddField(QStringLiteral("Serial"), db::FieldKind::String);
    MtSerials.CreateTable();
    cxGrid1 = grid::NewBoundGrid(this, "cxGrid1", &MtSerials,
                                 {{QStringLiteral("Row"), QStringLiteral("رديف"), 50, false},
                                  {QStringLiteral("Serial"), QStringLiteral("شماره سريال"), 220}});
    cxGrid1->setMinimumHeight(180);
    AddRow({}, cxGrid1, true);

    // The help, over the dialog while shown.
    PHelp = ui::Named(new QFrame(this), "PHelp");
    PHelp->setFrameShape(QFrame::Box);
    // Without a filled background the rows under the panel would show through the help text.
    PHelp->setAutoFillBackground(true);
    auto* hl = new QVBoxLayout(PHelp);
    auto* help = new QLabel(kHelpText, PHelp);
    help->setAlignment(Qt::AlignCenter);
    help->setWordWrap(true);
    hl->addWidget(help, 1);
    B_HelpBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PHelp), "B_HelpBack");
    B_HelpBack->setAutoDefault(false);
    hl->addWidget(B_HelpBack, 0, Qt::AlignHCenter);
    PHelp->hide();

    B_Ok->setText(QStringLiteral("تائيد     Ctrl+S"));
    // The cancel button leaves at once; Esc asks while a book number is typed.
    disconnect(B_Cancel, nullptr, this, nullptr);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    AskOnLeave(EdBookNo);
    SetFirstBox(EdBookNo);

    connect(B_Generate, &QPushButton::clicked, this, &TFDasteCheqe_NE::Generate);
    connect(B_Reset, &QPushButton::clicked, this, &TFDasteCheqe_NE::Reset);
    connect(B_Help, &QPushButton::clicked, this, [this] { ShowHelp(true); });
    connect(B_HelpBack, &QPushButton::clicked, this, [this] { ShowHelp(false); });
    for (auto [check, box] : {std::pair{CbPrefix, EdPrefix}, std::pair{CbSuffix, EdSuffix}})
        connect(check, &QCheckBox::toggled, this, [box](bool on) {
            // Switching off disables the box but leaves its text in it. Generate reads a prefix or
            // suffix only while its switch is checked, so such a leftover text does not get into
            // the leaves.
            box->setEnabled(on);
            if (on)
                box->setFocus();
        });
    for (QWidget* w : std::initializer_list<QWidget*>{EdBookNo, EdCount, CbPrefix, EdPrefix, EdSerial, CbSuffix, EdSuffix, B_Generate})
        w->installEventFilter(this);
    resize(460, 520);
}

// Reads the rows by index, so the grid's current record does not move. The const_cast only gives
// access to the table's accessors; nothing is written through it.
QStringList TFDasteCheqe_NE::Leaves() const
{
    QStringList leaves;
    auto& t = const_cast<db::MemTable&>(MtSerials);
    const int f = t.FieldByName(u"Serial").Index();
    for (int row = 0; row < t.RecordCount(); ++row)
        leaves << t.ViewValue(row, f).toString();
    return leaves;
}

// Checks the count, the serial, the prefix, the suffix and last the finished leaves, and stops at
// the first refusal. The old list is emptied only after all of them pass, so a refused run leaves
// the previous leaves in place.
bool TFDasteCheqe_NE::Generate()
{
    // toInt gives 0 for an empty text or one that is no number, so the one test below covers those
    // as well as a typed zero.
    const int count = EdCount->text().trimmed().toInt();
    if (count <= 0)
        return Refuse(EdCount, kMsgBookNoCount);
    const QString serial = EdSerial->text().trimmed();
    if (serial.isEmpty())
        return Refuse(EdSerial, kMsgBookNoSerial);
    if (CbPrefix->isChecked() && EdPrefix->text().isEmpty())
        return Refuse(EdPrefix, kMsgBookNoPrefix);
    if (CbSuffix->isChecked() && EdSuffix->text().isEmpty())
        return Refuse(EdSuffix, kMsgBookNoSuffix);
    bool ok = false;
    // A serial outside the 64-bit range clears ok and takes the same path as a leaf that is too
    // long.
    const qint64 first = serial.toLongLong(&ok);
    const std::optional<QStringList> leaves =
        ok ? ChequeBookLeaves(CbPrefix->isChecked() ? EdPrefix->text() : QString(), first,
                              CbSuffix->isChecked() ? EdSuffix->text() : QString(), count)
           : std::nullopt;
    if (!leaves)
        return Refuse(EdSerial, kMsgBookTooLong);
    MtSerials.EmptyTable();
    for (int i = 0; i < leaves->size(); ++i)
        MtSerials.AppendRecord({i + 1, leaves->at(i)});
    MtSerials.First();
    cxGrid1->setFocus();
    return true;
}

void TFDasteCheqe_NE::Reset()
{
    for (QLineEdit* e : {EdPrefix, EdSerial, EdSuffix})
        e->clear();
    // Unchecking also disables the two boxes through their toggled handlers, which brings the
    // dialog back to its opening state.
    CbPrefix->setChecked(false);
    CbSuffix->setChecked(false);
    MtSerials.EmptyTable();
}

void TFDasteCheqe_NE::ShowHelp(bool on)
{
    // Everything behind the panel is disabled while it is shown, so neither Tab nor the mouse
    // reaches it. On closing, the prefix and suffix boxes come back only if their switch is
    // checked; enabling them all would break the pairing.
    for (QWidget* w : std::initializer_list<QWidget*>{EdBookNo, EdCount, CbPrefix, EdPrefix, EdSerial, CbSuffix, EdSuffix, B_Generate,
                                                       B_Reset, B_Help, B_Ok, B_Cancel, cxGrid1})
        w->setEnabled(!on && (w == EdPrefix ? CbPrefix->isChecked() : w == EdSuffix ? CbSuffix->isChecked() : true));
    PHelp->setVisible(on);
    if (on) {
        // Worked out at each showing, so the panel fits the dialog's present size: at 460 by 520
        // it is 420 by 480, with 20 pixels left on each side.
        PHelp->setGeometry(rect().adjusted(20, 20, -20, -20));
        PHelp->raise();
        B_HelpBack->setFocus();
    } else {
        EdBookNo->setFocus();
    }
}

bool TFDasteCheqe_NE::Validate()
{
    if (EdBookNo->text().trimmed().isEmpty())
        return Refuse(EdBookNo, kMsgBookNoNumber);
    if (EdCount->text().trimmed().isEmpty())
        return Refuse(EdCount, kMsgBookNoCount);
    if (MtSerials.IsEmpty())
        return Refuse(EdSerial, kMsgBookNoLeaves);
    // Must be filled before the dialog closes with OK, as NewChequeBook reads it straight after.
    StrOfSerials = ChequeBookSerials(Leaves());
    return true;
}

void TFDasteCheqe_NE::keyPressEvent(QKeyEvent* e)
{
    const bool help = PHelp->isVisible();
    if (e->key() == Qt::Key_Escape && help) {
        ShowHelp(false);
        return;
    }
    // Other keys stop here while the help is shown, so F2 and F3 cannot change the list behind it.
    // Esc was dealt with above and closes the help, not the dialog.
    if (help && e->key() != Qt::Key_Escape)
        return;
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        Generate();
        return;
    }
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        Reset();
        return;
    }
    if (e->key() == Qt::Key_F1 && (e->modifiers() & Qt::ControlModifier)) {
        ShowHelp(true);
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// Makes Enter walk through the boxes in the order in which a leaf is written, passing over a
// prefix or suffix box whose switch is off.
bool TFDasteCheqe_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad's Enter carries KeypadModifier, so that one is let through; Enter with Ctrl,
    // Shift or Alt is left to the widget.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* next = nullptr;
    if (o == EdBookNo)
        next = EdCount;
    else if (o == EdCount)
        next = CbPrefix;
    else if (o == CbPrefix)
        next = CbPrefix->isChecked() ? static_cast<QWidget*>(EdPrefix) : EdSerial;
    else if (o == EdPrefix)
        next = EdSerial;
    else if (o == EdSerial)
        next = CbSuffix;
    else if (o == CbSuffix)
        next = CbSuffix->isChecked() ? static_cast<QWidget*>(EdSuffix) : B_Generate;
    else if (o == EdSuffix)
        next = B_Generate;
    else if (o == B_Generate) {
        Generate();
        return true;
    }
    if (!next)
        return false;
    next->setFocus();
    // Reporting the key as handled keeps Enter from also reaching the dialog's default button.
    return true;
}

bool NewChequeBook(QWidget* owner, const QString& bankCode, const QString& bankName)
{
    if (!UserAccess.F_DasteCheqe.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return false;
    }
    // The dialog is a local object that outlives its modal run, which is why its boxes and
    // StrOfSerials can still be read below.
    TFDasteCheqe_NE d(owner);
    d.L_Header->setText(QStringLiteral("تعريف دسته چك براي بانك ") + bankName);
    if (ui::ExecModal(d) != mrOk)
        return false;
    // The leaves' count is the list's: the count box may have changed since the list was made.
    const TRecord rec{{QStringLiteral("Bank_ID"), bankCode.trimmed()},
                      {QStringLiteral("DCheqeSerial_ID"), d.EdBookNo->text().trimmed()},
                      {QStringLiteral("PageNum"), int(d.Leaves().size())},
                      {QStringLiteral("StrSerial"), d.StrOfSerials}};
    const TOpResult r = RunOperation(kNewDasteCheqe, rec, kWho);
    if (!r.Ok())
        return false;
    // Repeated leaves do not make the saving fail: with 3 of them the saved message gets a second
    // sentence naming the 3 left out, and with 0 it stands alone.
    const int repeated = r.out.Value(u"RepetedSerial").toInt();
    ShowMsg(repeated <= 0 ? kMsgBookSaved
                          : kMsgBookSaved + QStringLiteral("تعداد ") + QString::number(repeated)
                              + QStringLiteral("شماره سريال به علت تكراري بودن ثبت نشد."));
    return true;
}
