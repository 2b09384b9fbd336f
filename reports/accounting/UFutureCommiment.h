#pragma once
// TFFutureCommiment ("تعهدات"): the commitments register. Every commitment with its
// party, type, direction and state, narrowed to a range of execution dates (both days
// included) and, on the client, by the party's name; new, change and delete through the
// commitment dialog and new_FutureCommiment, Edit_FutureCommiment, Del_FutureCommiment;
// "ثبت اجراي تعهد" through the shared dialog's commitment page and Set_FutureCommimentDone;
// the four exports under the group's switch. Each operation asks its right here and its
// procedure asks it again on the server. The due-commitments reminder opens it with the
// dates (E_Azdate, E_TaDate) and calls SpeedButton1Click.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class SolarDateEdit;
}

inline const QString kMsgFcBadFrom = QStringLiteral("تاريخ شروع را درست وارد نمائيد.");
inline const QString kMsgFcBadTo = QStringLiteral("تاريخ پايان را درست وارد نمائيد.");

class TFFutureCommiment : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(QString E_Azdate READ fromText WRITE setFromText)
    Q_PROPERTY(QString E_TaDate READ toText WRITE setToText)
public:
    explicit TFFutureCommiment(QWidget* owner = nullptr);

    QLineEdit* EdSearch;   // "جستجوي نام طرف حساب:"
    ui::SolarDateEdit *EdFrom, *EdTo;
    QPushButton *BFilter, *BRemoveFilter, *BNew, *BEdit, *BDelete, *BDone, *BBack;
    QToolButton* BExport;
    grid::GridView* Grid;
    db::Query MsList;

    void Refresh();
    void NewCommitment();
    void EditCommitment();
    void DeleteCommitment();
    void MarkDone();
    void RemoveFilter();
    void Export(grid::ExportFormat f);

public slots:
    // The date filter: both dates checked, then the list of the range.
    void SpeedButton1Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString fromText() const;
    QString toText() const;
    void setFromText(const QString& t);
    void setToText(const QString& t);
    bool allowed(quint8 right);
    bool shown_ = false;
};

void RegisterFutureCommimentScreen();
