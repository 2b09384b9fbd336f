#pragma once
// The goods chooser panel of the report windows: a frame shown over its window, centred in
// it (and again at each resize of the window), with the rest of the window disabled while it
// is open. It lists the active goods the session's user sees (dbo.VisibleGoods(): the code
// and name the company's settings choose) with a name box and a code box that filter the
// list (ApplySearchFilter); in the name box Down goes to the code box and Enter to the
// list, in the code box Enter or Down to the list, Delete empties a box and its filter.
// "انتخاب", Enter or a double click in the list take the current row (an empty list shows
// the goods message and closes the panel); "بازگشت" (or the window's Esc through Close())
// closes it.
//
//   Chooser = new TGoodsChooser(this);
//   connect(Chooser, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) { ... });
//   connect(Chooser, &TGoodsChooser::Closed, this, [this] { AzEdit->setFocus(); });
//   Chooser->Open();

#include "platform/db/Query.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace grid {
class GridView;
}

class TGoodsChooser : public QFrame {
    Q_OBJECT
public:
    explicit TGoodsChooser(QWidget* window);

    QLabel* Title;            // "انتخاب کالا"
    QLineEdit* E_Name;        // "نام کالا :"
    QLineEdit* E_Code;        // "کد کالا :"
    grid::GridView* G_Kala;   // "نام کالا", "کد کالا" ("بارکد" between them with ShowBarcode)
    QPushButton* B_Select;    // "انتخاب"
    QPushButton* B_Back;      // "بازگشت"
    db::Query MsKalaId;       // K_Code, K_UserCode, Barcode, K_Name1
    QString EmptyMessage;     // said when "انتخاب" finds the list empty (the goods message)
    // The boxes filter by the search pattern of the list screens (ApplyPatternFilter) in
    // place of ApplySearchFilter's words.
    bool PatternSearch = false;
    // With an empty list "انتخاب" shows the goods message and leaves the panel open.
    bool StayOpenWhenEmpty = false;

    // Reads the list anew, empties both boxes, shows the panel and disables the window.
    void Open();
    // Hides the panel, enables the window, empties both boxes; Closed follows.
    void Close();
    void Take();   // "انتخاب"
    // The list's columns with the goods' barcode: "نام کالا", "بارکد", "کد کالا".
    void ShowBarcode();
    // A window's own choice shown in the panel, under the list (the panel is its parent).
    void AddExtra(QWidget* w);

signals:
    void Chosen(const QString& kCode, const QString& kName);   // after the panel closed
    void Closed();                                            // closed without a choice too

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QVBoxLayout* body_;
    void centre();
    void enableWindow(bool on);
    void clearBoxes();
};

inline const QString kMsgChooserNoGoods
    = QStringLiteral("هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد");
