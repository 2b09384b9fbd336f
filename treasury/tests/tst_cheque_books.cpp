// Cheque books and cheque print layouts as the bank's clerk makes them: the leaves of a book
// (prefix, a serial counted in 64 bits, suffix; no leaf over 20 characters), the book's
// dialog with its checks and keys and the server's answers (leaves another book holds,
// the book number used on the bank); the layouts' list and editor: the limits of the boxes,
// the description all or nothing, what creating and editing store, the picture kept, the
// font dialog and the guide marks blinking on the program's clock.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UDasteCheqe_NE.h"
#include "treasury/UPrintCheqeList.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qxtest;

class TstChequeBooks : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    static void type(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->clear();
        // QtTest types Latin keys only; a Persian text goes in as an input method would.
        bool latin = true;
        for (QChar c : t)
            latin = latin && c.unicode() < 128;
        latin ? QTest::keyClicks(e, t) : e->insert(t);
    }
    // A book made through the dialog as the clerk types it: the texts shown after it.
    QStringList book(const QString& number, const QString& count, const QString& prefix, const QString& serial,
                     const QString& suffix, const QList<int>& answers = {mrOk})
    {
        qxtest::DialogScript script;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFDasteCheqe_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            type(d.EdBookNo, number);
            type(d.EdCount, count);
            if (!prefix.isEmpty()) {
                QTest::mouseClick(d.CbPrefix, Qt::LeftButton);
                QCOMPARE(d.focusWidget(), d.EdPrefix);
                QTest::keyClicks(d.EdPrefix, prefix);
            }
            type(d.EdSerial, serial);
            if (!suffix.isEmpty()) {
                QTest::mouseClick(d.CbSuffix, Qt::LeftButton);
                QTest::keyClicks(d.EdSuffix, suffix);
            }
            QTest::keyClick(&d, Qt::Key_F2);
            qxtest::SaveScreenshot(d, QStringLiteral("cheque-book"));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        for (int a : answers)
            script.Answer(a);
        NewChequeBook(nullptr, QStringLiteral("1001"), QStringLiteral("ملت"));
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        QStringList t = script.Texts();
        t.removeFirst();
        return t;
    }
    QString leaves()
    {
        return text(QStringLiteral("SELECT string_agg(h.DCheqeSerial_ID || ':' || d.SerialForm, ' ' ORDER BY d.RowID) "
                                   "FROM dbo.D_DCheqe d JOIN dbo.H_DCheqe h ON h.Row_ID = d.H_DCheqeID"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("chequebooks"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank", "F_DasteCheqe"});
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
    }
    void cleanupTestCase() { w.reset(); }

    // The leaves a book's first number makes.
    void leafNumbers_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("serials");
        QTest::newRow("the help's example") << "18593/" << qint64(178010) << "/18" << 3
                                            << "&18593/178010/18&18593/178011/18&18593/178012/18";
        QTest::newRow("twelve digits") << "" << qint64(123456789012) << "" << 2 << "&123456789012&123456789013";
        QTest::newRow("carried into a digit more") << "A" << qint64(99) << "" << 2 << "&A99&A100";
        QTest::newRow("first leaf of 21") << "123456789" << qint64(123456789012) << "" << 1 << "-";
        QTest::newRow("a later leaf of 21") << "999" << qint64(99999999999999999) << "" << 2 << "-";
        QTest::newRow("past 64 bits") << "" << std::numeric_limits<qint64>::max() << "" << 2 << "-";
    }
    void leafNumbers()
    {
        QFETCH(QString, prefix);
        QFETCH(qint64, first);
        QFETCH(QString, suffix);
        QFETCH(int, count);
        QFETCH(QString, serials);
        const std::optional<QStringList> l = ChequeBookLeaves(prefix, first, suffix, count);
        QCOMPARE(l ? ChequeBookSerials(*l) : QStringLiteral("-"), serials);
    }

    // Books through the dialog: the example book stored with its leaves; a second book
    // whose two leaves the first holds, told by their count; the same book number again;
    // twelve digits of serial; a leaf of 21 characters refused before anything is sent.
    void books()
    {
        exec(QStringLiteral("DELETE FROM dbo.H_DCheqe"));
        QCOMPARE(book(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("18593/"), QStringLiteral("178010"), QStringLiteral("/18")),
                 QStringList{kMsgBookSaved});
        QCOMPARE(leaves(), QStringLiteral("1:18593/178010/18 1:18593/178011/18 1:18593/178012/18"));
        QCOMPARE(text(QStringLiteral("SELECT Bank_ID || '/' || PageNum FROM dbo.H_DCheqe")), QStringLiteral("1001/3"));
        QCOMPARE(book(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("18593/"), QStringLiteral("178011"), QStringLiteral("/18")),
                 QStringList{kMsgBookSaved + QStringLiteral("تعداد 2شماره سريال به علت تكراري بودن ثبت نشد.")});
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_DCheqe")), QStringLiteral("4"));
        QCOMPARE(book(QStringLiteral("1"), QStringLiteral("1"), {}, QStringLiteral("5"), {}), QStringList{kMsgBookNumberUsed});
        QCOMPARE(book(QStringLiteral("3"), QStringLiteral("2"), {}, QStringLiteral("123456789012"), {}), QStringList{kMsgBookSaved});
        QVERIFY(leaves().endsWith(QStringLiteral("3:123456789012 3:123456789013")));
        // Refused in the dialog: its message, then the dialog left by its cancel button.
        qxtest::DialogScript script;
        script.Do([](QDialog& dlg) {
            auto& d = static_cast<TFDasteCheqe_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            type(d.EdBookNo, QStringLiteral("4"));
            type(d.EdCount, QStringLiteral("1"));
            QTest::mouseClick(d.CbPrefix, Qt::LeftButton);
            QTest::keyClicks(d.EdPrefix, QStringLiteral("123456789"));
            type(d.EdSerial, QStringLiteral("123456789012"));
            QTest::keyClick(&d, Qt::Key_F2);
            QCOMPARE(d.focusWidget(), d.EdSerial);
            QVERIFY(d.MtSerials.IsEmpty());
            QTest::mouseClick(d.B_Cancel, Qt::LeftButton);
        });
        script.Answer(mrOk);
        const QString before = leaves();
        QVERIFY(!NewChequeBook(nullptr, QStringLiteral("1001"), QStringLiteral("ملت")));
        QCOMPARE(script.Texts().mid(1), QStringList{kMsgBookTooLong});
        QCOMPARE(leaves(), before);
    }

    // The dialog's checks in their order, the prefix typed and then unticked left out, a
    // count changed after generating, the start over keeping the book number and count, the
    // help over the dialog; Esc asks while a book number is typed.
    void dialogChecks()
    {
        TFDasteCheqe_NE d;
        d.L_Header->setText(QStringLiteral("تعريف دسته چك براي بانك ملت"));
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        qxtest::DialogScript script;
        for (int i = 0; i < 6; ++i)
            script.Answer(mrOk);
        QTest::keyClick(&d, Qt::Key_F2);                          // no count
        type(d.EdCount, QStringLiteral("2"));
        QTest::keyClick(&d, Qt::Key_F2);                          // no serial
        type(d.EdSerial, QStringLiteral("500"));
        QTest::mouseClick(d.CbPrefix, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_F2);                          // prefix ticked, empty
        QTest::keyClicks(d.EdPrefix, QStringLiteral("X-"));
        QTest::mouseClick(d.CbSuffix, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_F2);                          // suffix ticked, empty
        QTest::mouseClick(d.CbSuffix, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);      // no book number
        type(d.EdBookNo, QStringLiteral("9"));
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);      // no leaves
        QCOMPARE(script.Texts(), (QStringList{kMsgBookNoCount, kMsgBookNoSerial, kMsgBookNoPrefix, kMsgBookNoSuffix, kMsgBookNoNumber,
                                              kMsgBookNoLeaves}));
        QTest::mouseClick(d.CbPrefix, Qt::LeftButton);            // typed, then unticked
        QVERIFY(!d.EdPrefix->isEnabled());
        QTest::keyClick(&d, Qt::Key_F2);
        QCOMPARE(d.Leaves(), (QStringList{QStringLiteral("500"), QStringLiteral("501")}));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.cxGrid1));
        type(d.EdCount, QStringLiteral("4"));
        QTest::keyClick(&d, Qt::Key_F2);
        QCOMPARE(d.Leaves().size(), 4);
        QTest::keyClick(&d, Qt::Key_F3);
        QVERIFY(d.EdSerial->text().isEmpty() && d.MtSerials.IsEmpty() && !d.CbPrefix->isChecked());
        QCOMPARE(d.EdBookNo->text() + u'/' + d.EdCount->text(), QStringLiteral("9/4"));
        QTest::keyClick(&d, Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(d.PHelp->isVisible() && !d.EdBookNo->isEnabled() && !d.B_Ok->isEnabled());
        QTest::keyClick(&d, Qt::Key_F2);                          // no keys while the help is shown
        QVERIFY(d.MtSerials.IsEmpty());
        QTest::mouseClick(d.B_HelpBack, Qt::LeftButton);
        QVERIFY(!d.PHelp->isVisible() && d.EdBookNo->isEnabled());
        script.Clear();
        script.Answer(mrNo).Answer(mrYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(script.Texts(), (QStringList{kMsgAskLeaveUnsaved, kMsgAskLeaveUnsaved}));
    }

    // Without the right to make a cheque book: the refusal, no dialog.
    void bookRight()
    {
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank"});
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QVERIFY(!NewChequeBook(nullptr, QStringLiteral("1001"), QStringLiteral("ملت")));
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs()[0].className, QStringLiteral("TMsgDlgForm"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Bank", "F_DasteCheqe"});
    }

    // A layout made in the editor: the limits (210 and 100 taken, 211 and 101 refused), the
    // description all or nothing, the font dialog, the picture; stored with the description
    // as zeros and a font size of 10; the same name again refused (-3); an edit changes the
    // positions only, an empty description size stored as 0; the removal.
    void layouts()
    {
        exec(QStringLiteral("DELETE FROM dbo.H_CheqeChap"));
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::yellow);
        const QString file = w->tmp.filePath(QStringLiteral("cheque.bmp"));
        QVERIFY(img.save(file, "BMP"));
        QFile bmp(file);
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const QByteArray bytes = bmp.readAll();

        TF_PrintCheqeList list(nullptr, {QStringLiteral("1001")});
        list.show();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QString bankShown, family;
        auto fillAll = [](TF_PrintCheqeList_NE& d) {
            type(d.EdName, QStringLiteral("ملت  يک"));
            type(d.EdLength, QStringLiteral("210"));
            type(d.EdWidth, QStringLiteral("100"));
            int v = 10;
            for (int i = 0; i < 4; ++i)
                for (QLineEdit* e : {d.E[i].W, d.E[i].T, d.E[i].L})
                    type(e, QString::number(v++));
        };
        qxtest::DialogScript script;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TF_PrintCheqeList_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            bankShown = d.EdBankName->text();
            fillAll(d);
            const struct {
                QLineEdit* box;
                const char* value;
            } refused[] = {{d.EdLength, "211"},
                           {d.EdWidth, "101"},
                           {d.E[int(TChequeElement::InVajh)].T, "101"},
                           {d.E[int(TChequeElement::Date)].L, "211"},
                           {d.E[int(TChequeElement::Price)].W, ""},
                           {d.E[int(TChequeElement::DDate)].W, "30"}};
            for (const auto& r : refused) {
                const QString kept = r.box->text();
                type(r.box, QString::fromLatin1(r.value));
                QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
                QVERIFY(d.isVisible());
                type(r.box, kept);
            }
            d.PictureFile = [&] { return file; };
            QTest::mouseClick(d.B_LoadPic, Qt::LeftButton);
            QVERIFY(!d.ImgCheque->pixmap().isNull());
            QTest::mouseClick(d.E[0].B_FN, Qt::LeftButton);   // the font dialog, answered below
            QCOMPARE(d.E[0].FS->text(), QStringLiteral("13"));
            family = d.E[0].FN->text();
            QVERIFY(!family.isEmpty());
            QCOMPARE(d.focusWidget(), d.E[1].W);
            qxtest::SaveScreenshot(d, QStringLiteral("cheque-layout-editor"));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        for (int i = 0; i < 6; ++i)
            script.Answer(mrOk);
        script.Do([](QDialog& fd) {
            auto& f = static_cast<QFontDialog&>(fd);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(13);
            f.setCurrentFont(font);
            f.accept();
        });
        script.Answer(mrOk);   // saved
        QApplication::setActiveWindow(&list);
        QTest::keyClick(&list, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(bankShown, QStringLiteral("ملت"));
        QCOMPARE(script.Texts().mid(1, 6),
                 (QStringList{QStringLiteral("طول چك از حد مجاز عبور كرده است."), QStringLiteral("عرض چك از حد مجاز عبور كرده است"),
                              QStringLiteral("فاصله از سمت بالا  كادر در وجه از حد مجاز عبور كرده است "),
                              QStringLiteral("فاصله از سمت چپ كادر تاريخ از حد مجاز عبور كرده است"),
                              QStringLiteral("لطفا طول كادر مبلغ را وارد نماييد."),
                              QStringLiteral("لطفا ديگر مشخصات كادر توضيحات را وارد كنيد")}));
        QCOMPARE(script.Texts().last(), QStringLiteral("مقدار مورد نظر به درستي ذخيره شد"));
        QCOMPARE(list.MsList.RecordCount(), 1);
        const QString cid = list.MsList.FieldByName(u"CId").AsString();
        QCOMPARE(text(QStringLiteral("SELECT C_Name || '/' || C_Length || '/' || C_Width || '/' || (C_Pic = '\\x%1'::bytea) "
                                     "FROM dbo.H_CheqeChap").arg(QString::fromLatin1(bytes.toHex()))),
                 QStringLiteral("ملت  يک/210/100/true"));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', W_price, T_price, L_price, FN_price, FS_price, W_date, FN_date, FS_date, "
                                     "W_ddate, T_ddate, L_ddate, '[' || FN_ddate || ']', FS_ddate) FROM dbo.D_CheqeChap WHERE cid = %1").arg(cid)),
                 QStringLiteral("10/11/12/%1/13/13//10/0/0/0/[]/10").arg(family));
        QVERIFY(!list.ImgPreview->pixmap().isNull());
        qxtest::SaveScreenshot(list, QStringLiteral("cheque-layout-list"));

        // The same name: the server's -3, the dialog shown again and left.
        script.Clear();
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TF_PrintCheqeList_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            fillAll(d);
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        script.Answer(mrOk);
        script.Do([](QDialog& dlg) { QTest::mouseClick(static_cast<TF_PrintCheqeList_NE&>(dlg).B_Cancel, Qt::LeftButton); });
        QApplication::setActiveWindow(&list);
        QTest::keyClick(&list, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY2(script.Texts().contains(QStringLiteral("مدل چاپي چكي با اين نام تعريف شده است .")), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_CheqeChap")), QStringLiteral("1"));

        // An empty description size: 10 when made, 0 when edited.
        for (bool editing : {false, true}) {
            TF_PrintCheqeList_NE e;
            e.SetEditing(editing);
            TRecord r;
            e.Store(r);
            QCOMPARE(r.Value(u"FS_ddate").toInt(), editing ? 0 : 10);
            QCOMPARE(r.Value(u"W_ddate").toInt(), 0);
        }
        // The edit: name, size and picture stay.
        script.Clear();
        bool locked = false;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TF_PrintCheqeList_NE&>(dlg);
            QApplication::setActiveWindow(&d);
            locked = !d.EdName->isEnabled() && !d.EdLength->isEnabled() && !d.EdWidth->isEnabled() && !d.B_LoadPic->isEnabled();
            QCOMPARE(d.EdName->text(), QStringLiteral("ملت  يک"));
            QVERIFY(!d.ImgCheque->pixmap().isNull());
            type(d.E[int(TChequeElement::Price)].T, QStringLiteral("50"));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        });
        script.Answer(mrOk);
        QApplication::setActiveWindow(&list);
        QTest::keyClick(&list, Qt::Key_F4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY(locked);
        QCOMPARE(script.Texts().last(), QStringLiteral("اصلاح با موفقيت انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT T_price || '/' || FS_ddate || '/' || FS_price FROM dbo.D_CheqeChap")), QStringLiteral("50/10/13"));
        QCOMPARE(text(QStringLiteral("SELECT C_Name || '/' || C_Length || '/' || C_Width || '/' || (C_Pic = '\\x%1'::bytea) "
                                     "FROM dbo.H_CheqeChap").arg(QString::fromLatin1(bytes.toHex()))),
                 QStringLiteral("ملت  يک/210/100/true"));

        // The removal, after its question.
        script.Clear();
        script.Answer(mrYes);
        QApplication::setActiveWindow(&list);
        QTest::keyClick(&list, Qt::Key_F3);
        QCOMPARE(script.Texts().value(0), QStringLiteral("آيا مطمئن به حذف هستيد ؟"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_CheqeChap")) + text(QStringLiteral("SELECT count(*) FROM dbo.D_CheqeChap")),
                 QStringLiteral("00"));
        // A bank code of no bank: no name, every save refused.
        TF_PrintCheqeList none(nullptr, {QStringLiteral("9999")});
        QCOMPARE(none.BankName(), QString());
    }

    // The guide marks: the element's frame blinking once a second on the program's clock with
    // the line of the dimension entered; the paper's length shows only its line; the name
    // hides everything.
    void marks()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        TF_PrintCheqeList_NE d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto geometry = [](QWidget* w) {
            const QRect r = w->geometry();
            return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const TF_PrintCheqeList_NE::Element& price = d.E[int(TChequeElement::Price)];
        price.W->setFocus();
        QApplication::processEvents();
        QVERIFY(d.MarkFrame->isVisible() && d.MarkLine->isVisible());
        QCOMPARE(geometry(d.MarkFrame), QStringLiteral("89,105,109,19"));
        QCOMPARE(geometry(d.MarkLine), QStringLiteral("78,120,128,20"));
        qxtest::SaveScreenshot(d, QStringLiteral("cheque-layout-marks"));
        sys::Clock::Advance(1000);
        QVERIFY(!d.MarkFrame->isVisible());
        sys::Clock::Advance(1000);
        QVERIFY(d.MarkFrame->isVisible());
        price.T->setFocus();
        QApplication::processEvents();
        QCOMPARE(geometry(d.MarkLine), QStringLiteral("186,-9,20,123"));
        d.E[int(TChequeElement::Date)].T->setFocus();   // the date has no top line
        QApplication::processEvents();
        QVERIFY(d.MarkFrame->isVisible() && !d.MarkLine->isVisible());
        QCOMPARE(geometry(d.MarkFrame), QStringLiteral("280,3,109,19"));
        d.EdLength->setFocus();
        QApplication::processEvents();
        QVERIFY(!d.MarkFrame->isVisible() && d.MarkLine->isVisible());
        QCOMPARE(geometry(d.MarkLine), QStringLiteral("33,120,409,20"));
        sys::Clock::Advance(1000);
        QVERIFY(!d.MarkFrame->isVisible());   // no blinking
        d.EdName->setFocus();
        QApplication::processEvents();
        QVERIFY(!d.MarkFrame->isVisible() && !d.MarkLine->isVisible());
        sys::Clock::SetReal();
    }
};

QX_TEST_CLASS(TstChequeBooks)
#include "tst_cheque_books.moc"
