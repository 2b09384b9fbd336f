#pragma once
// Cheque print layouts: where, on the paper cheque of one bank, the payee, the date, the
// amount in digits and in words and a description are printed, and in which font (all
// distances whole millimetres from the paper's top and left edges).
//
// TF_PrintCheqeList ("نمايش چك هاي چاپ شده"): the layouts of one bank (BankCode) with a
// preview of the current one's picture; F2 a new layout (New_SetCheqe;1 with the picture
// chosen), F4 its elements changed (the D_CheqeChap row; name, size and picture stay), F3
// removed (Del_SetCheqe;1), each under the bank change right.
// TF_PrintCheqeList_NE ("مشخصات چاپ چك"): one layout, its checks in the order of the
// boxes, the font dialog of each element, and the guide marks on the sample cheque: a red
// frame round the element being entered, blinking once a second (sys::Timer, which tests
// drive through sys::Clock), and a red line for the distance being entered.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace sys {
class Timer;
}

// The five printed elements, in the editor's entry order, and their column suffixes.
enum class TChequeElement { Price, Date, InVajh, DPrice, DDate };
inline constexpr int kChequeElements = 5;
// The element's column suffix ("price", "date", "invajh", "dprice", "ddate").
QString ChequeElementColumn(TChequeElement e);

extern const TOperation kNewSetCheqe;
extern const TOperation kEditSetCheqe;
extern const TOperation kDelSetCheqe;

class TF_PrintCheqeList_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TF_PrintCheqeList_NE(QWidget* owner = nullptr);

    QLineEdit *EdBankName, *EdName, *EdLength, *EdWidth;
    QPushButton *B_LoadPic, *B_ScanPic;
    QLabel* ImgCheque;            // the layout's picture
    QWidget* PSample;             // the sample cheque with the guide marks
    QWidget *MarkFrame, *MarkLine;
    struct Element {
        QLineEdit *W, *T, *L, *FN, *FS;
        QToolButton *B_FN, *B_FS;
    } E[kChequeElements];
    sys::Timer* Blink;

    // An edit: only the elements' positions and fonts may change.
    void SetEditing(bool on);
    bool Editing() const { return editing_; }
    // The picture file's chooser; tests may replace it (empty: nothing chosen).
    std::function<QString()> PictureFile;
    // The font dialog of the element's name (sizeOnly false) or size box.
    void ChooseFont(TChequeElement e, bool sizeOnly);
    void LoadPicture();
    // The guide marks for a box entered (null hides them all).
    void ShowMarks(QWidget* box);

    bool Validate() override;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<QWidget*> order_;       // the entry order
    QByteArray picture_;          // the chosen file's bytes
    bool editing_ = false;
};

// How the bank list opens the layouts of the bank in its current row.
struct TPrintCheqeListOpen {
    QString BankCode;
};

class TF_PrintCheqeList : public TListForm {
    Q_OBJECT
public:
    TF_PrintCheqeList(QWidget* owner, const TPrintCheqeListOpen& open = {});

    QString BankCode;
    db::Query MsList;
    QLabel* ImgPreview;           // "پيش نمايش چك"

    // The editor's bank name for BankCode (empty when no bank has it).
    QString BankName() const;

private:
    void showPreview();
};

void RegisterChequeBookScreens();
