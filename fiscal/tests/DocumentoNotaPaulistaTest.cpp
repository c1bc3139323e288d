// The buyer's document dialog of the fiscal coupon, worked from the keyboard on the shown window.

#include "fiscal/frmDocumentoNotaPaulista.h"

#include "common/shell/tests/TextosNaTela.h"
#include "platform/widgets/CaixaMascara.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog shown and active, as the coupon's flow presets it (nothing preset: a buyer to type).
void mostra(frmDocumentoNotaPaulista& d, const char* tipo = "", const char* documento = "", const char* nome = "") {
  d.tipo = QString::fromUtf8(tipo);
  d.documento = QString::fromUtf8(documento);
  d.nome_cliente = QString::fromUtf8(nome);
  d.show();
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

TEST(DocumentoNotaPaulista, EnterMovesOnToOkWhichIsTheDefaultAndConfirms) {
  frmDocumentoNotaPaulista d;
  ASSERT_NO_FATAL_FAILURE(mostra(d, "CPF", "111.444.777-35", "JOSE"));
  EXPECT_TRUE(d.cmdOK->isDefault());
  d.tdbNumDocto->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.txtNome);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.cmdOK);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.documento, "111.444.777-35");
  EXPECT_EQ(d.nome_cliente, "JOSE");
}

// After the coupon's question, the buyer the sale knows is confirmed by one Enter, as shown; one
// to be typed starts from the kind of document and walks the fields by Enter.
TEST(DocumentoNotaPaulista, AKnownBuyerIsConfirmedByOneKey) {
  {
    frmDocumentoNotaPaulista d;
    ASSERT_NO_FATAL_FAILURE(mostra(d, "CPF", "111.444.777-35", "MARIA APARECIDA DOS SANTOS"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.documento, "111.444.777-35");
    EXPECT_EQ(d.nome_cliente, "MARIA APARECIDA DOS SANTOS");
  }
  frmDocumentoNotaPaulista d;
  ASSERT_NO_FATAL_FAILURE(mostra(d));
  EXPECT_EQ(QApplication::focusWidget(), d.optDocto[0]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // CPF
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d.tdbNumDocto);
  QTest::keyClicks(d.tdbNumDocto, "11144477735");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.documento, "111.444.777-35");
}

// The coupon's flow hands the dialog the first 30 characters of a register's 60-character name:
// the box shows them whole, from their start.
TEST(DocumentoNotaPaulista, TheNameBoxShowsTheWholeNameItIsGiven) {
  const QString cadastro = QStringLiteral("JOSÉ CARLOS PEREIRA DA CONCEIÇÃO ALBUQUERQUE MARANHÃO DE SOU");
  ASSERT_EQ(cadastro.size(), 60);
  frmDocumentoNotaPaulista d;
  d.tipo = QStringLiteral("CPF");
  d.documento = QStringLiteral("111.444.777-35");
  d.nome_cliente = cadastro.left(30);
  d.show();
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.optDocto[0]->setFocus();
  EXPECT_EQ(d.txtNome->text(), cadastro.left(30));
  EXPECT_EQ(d.txtNome->cursorPosition(), 0);
  const QStringList cortados = shelltest::TextosCortados(&d);
  EXPECT_TRUE(cortados.isEmpty()) << cortados.join('\n').toStdString();
}

// A buyer typed with no kind given: the digits alone tell the kind and its mask (11 a CPF, 14
// a CNPJ), and OK takes only a number of either size with right check digits, or none at all;
// a refused one keeps the dialog open on the box, as typed.
TEST(DocumentoNotaPaulista, TheDigitsTypedChooseTheMaskAndOkChecksThem) {
  struct Caso {
    const char* digitos;
    const char* mensagem;   // nullptr: accepted
    const char* documento;  // as handed back
    int tipo;               // the kind checked afterwards: 0 CPF, 1 CNPJ, -1 none
  } casos[] = {
      {"52998224725", nullptr, "529.982.247-25", 0},
      {"11222333000181", nullptr, "11.222.333/0001-81", 1},
      {"", nullptr, "", -1},
      {"52998224726", "CPF incorreto! Corrija.", nullptr, 0},
      {"11222333000182", "CNPJ incorreto! Corrija.", nullptr, 1},
      {"529982247", "O documento do comprador tem 9 dígitos: informe o CPF (11 dígitos) ou o CNPJ (14 dígitos).", nullptr,
       -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitos);
    testkit::messages().reset();
    frmDocumentoNotaPaulista d;
    ASSERT_NO_FATAL_FAILURE(mostra(d));
    EXPECT_FALSE(d.optDocto[0]->isChecked() || d.optDocto[1]->isChecked());
    d.tdbNumDocto->setFocus();
    QTest::keyClicks(d.tdbNumDocto, c.digitos);
    EXPECT_EQ(d.tdbNumDocto->valor(), QString::fromLatin1(c.digitos));
    if (c.mensagem) testkit::messages().answer(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // to the name, then OK
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (c.tipo >= 0) { EXPECT_TRUE(d.optDocto[c.tipo]->isChecked()); }
    if (c.mensagem) {
      ASSERT_EQ(testkit::messages().shown.size(), 1);
      EXPECT_EQ(testkit::messages().shown[0].text, QString::fromUtf8(c.mensagem));
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(QApplication::focusWidget(), d.tdbNumDocto);
      EXPECT_EQ(d.tdbNumDocto->valor(), QString::fromLatin1(c.digitos));
      d.reject();
      EXPECT_EQ(d.documento, "");
    } else {
      EXPECT_TRUE(testkit::messages().shown.isEmpty());
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_EQ(d.documento, QString::fromLatin1(c.documento));
    }
  }
  testkit::messages().reset();
}

}  // namespace
