#pragma once
// Message dialogs and the small input dialogs. Every message and question the system
// shows goes through ShowMsg and AskMsg: right to left with Persian title and captions
// unless the text is made only of Latin letters, blanks, commas and full stops.

#include "platform/db/Currency.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <array>
#include <initializer_list>

class QLabel;
class QPushButton;

enum TMsgDlgType : quint8 { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn : quint8 {
    mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};

// A set of buttons (bits 0 to 11; bits 12 to 15 are ignored).
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> b)
    {
        for (TMsgDlgBtn x : b)
            bits_ |= quint16(1u << x);
    }
    constexpr explicit TMsgDlgButtons(quint16 raw) : bits_(raw) {}
    constexpr bool Has(int bit) const { return bits_ & (1u << bit); }
    constexpr quint16 Bits() const { return bits_; }

private:
    quint16 bits_ = 0;
};

// Modal results.
enum : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrClose = 8,
    mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

void ShowMsg(const QString& text, const QString& caption = {});
int AskMsg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption = {});
// The usual question before a change: a warning with Yes and No; true when Yes was pressed.
bool AskYesNo(const QString& text);
// True when the text holds a character other than blank, comma, full stop, A-Z, a-z.
bool HasFarsiLetters(const QString& text);
int FarsiMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption,
                    bool rightToLeft);

// The message dialog, built in code.
class TMsgDlgForm : public QDialog {
    Q_OBJECT
public:
    TMsgDlgForm(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, const QString& caption,
                bool rightToLeft, QWidget* parent = nullptr);

    QLabel* Img = nullptr;
    QLabel* Txt = nullptr;
    std::array<QPushButton*, 12> Btns{};
    QWidget* MsgHolder = nullptr;
    QWidget* BtnHolder = nullptr;

    // What Ctrl+C puts on the clipboard.
    QString CopyText() const;
    TMsgDlgType Kind() const { return kind_; }
    static QString TitleFor(TMsgDlgType kind, const QString& caption, bool rightToLeft);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void pressButton(QPushButton* b);
    TMsgDlgType kind_;
    QString text_;
};

// Input dialogs: true only when the user confirmed with OK and the value passed the check.
bool InputQueryText(const QFont& font, const QString& caption, const QString& prompt, const QString& defaultText,
                    QString& out);
// A Solar date in a masked edit, starting at today; a date that is not valid shows
// kInputDateMessage and gives an empty text.
bool InputQueryDate(const QFont& font, const QString& caption, const QString& prompt, QString& out);
bool InputQueryCheck(const QFont& font, const QString& caption, const QString& prompt, const QString& checkCaption,
                     bool& out);
// maximum 0 means no upper bound.
bool InputQueryAmount(const QFont& font, const QString& caption, const QString& prompt, Currency defaultValue,
                      Currency minimum, Currency maximum, Currency& out);
// Here a maximum of 0 is a real bound.
bool InputQueryFloat(const QFont& font, const QString& caption, const QString& prompt, double defaultValue, int decimals,
                     double minimum, double maximum, double& out);
bool InputQueryInt(const QFont& font, const QString& caption, const QString& prompt, int defaultValue, int minimum,
                   int maximum, int& out);

// A database error (the error itself goes to the error log).
inline const QString kMsgDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");
// A part of the program the user has no right to.
inline const QString kMsgNoAccessHere = QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد");
// A screen that needs goods before any is defined.
inline const QString kMsgNoGoodsYet = QStringLiteral(
    "هنوز هيچ کالايي براي سيستم تعريف نشده است. \rلطفا\" ابتدا انبارها و کالاهاي خود را تعريف نماييد");
// A date typed wrong; the same request in its other spelling (the document windows, the
// master-data pages).
inline const QString kMsgDateNotRight = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
inline const QString kMsgDateNotRightHamza = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");
// A write to the database that failed (the error itself goes to the error log).
inline const QString kMsgInsertFailed = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي");
// Leaving a dialog whose main box was typed into.
inline const QString kMsgAskLeaveUnsaved =
    QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد");
// A list command whose row another user deleted meanwhile (the list was read again).
inline const QString kMsgRowGoneMeanwhile =
    QStringLiteral("رديف مورد نظر در اين فاصله در شبکه حذف شده است؛ فهرست دوباره خوانده شد.");
// A change in the database that failed.
inline const QString kMsgChangeFailed = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي");
// A delete from the database that failed.
inline const QString kMsgDeleteFailed = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي");
// A report or list with nothing to print.
inline const QString kMsgNoDataToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
// A report whose layout file is missing.
inline const QString kMsgReportFileNotFound = QStringLiteral("فايل گزارش در مسير مورد نظر يافت نشد\r\n");
// An edit or delete command over an empty list.
inline const QString kMsgNothingToEdit = QStringLiteral("داده اي براي اصلاح وجود ندارد");
inline const QString kMsgNothingToDelete = QStringLiteral("داده اي براي حذف وجود ندارد");
// A change or delete that was done.
inline const QString kMsgEditDone = QStringLiteral("اصلاح با موفقيت انجام شد");
inline const QString kMsgDeleteDone = QStringLiteral("عمل حذف با موفقيت انجام شد");
inline const QString kMsgYourEditDone = QStringLiteral("اصلاح شما انجام شد");
// A date later than today on a document: asked whether to correct it.
inline const QString kMsgAskFutureDate =
    QStringLiteral("شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟");
// The plain confirmation before a delete.
inline const QString kMsgAskSure = QStringLiteral("آيا مطمئن هستيد؟");
// The message of a failed date check of the input dialogs.
inline const QString kInputDateMessage =
    QStringLiteral("تاريخ وارد شده صحيح نمي باشد.لطفاً تاريخ را به صورت صحيح وارد نماييد");
// The message of a failed range check of the input dialogs.
inline const QString kInputRangeMessage =
    QStringLiteral("مقدار وارد شده بايد بين کمترين و بيشترين مقدار اعلام شده باشد");
