// The customer register with values that are not dates or amounts, typed key by key: the
// update is refused with a message naming the field, nothing is stored, and every field
// keeps what was typed.

#include "ClientesFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace clientestest;

namespace {

class RecusaClientes : public ClientesTest {
 protected:
  // Every text and list of the window, by name, as the user sees them.
  static QMap<QString, QString> campos(QWidget* w) {
    QMap<QString, QString> m;
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
      if (!e->objectName().isEmpty()) m.insert(e->objectName(), e->text());
    for (const QComboBox* c : w->findChildren<QComboBox*>())
      if (!c->objectName().isEmpty()) m.insert(c->objectName(), c->currentText());
    return m;
  }
};

}  // namespace

TEST_P(RecusaClientes, ARefusedUpdateStoresNothingAndKeepsEveryField) {
  cliente(kCpf1, "ANA", 4);
  msgs().answerAll();
  frmccrClientes* w = abre();
  w->tdbNome->setText("ANA");
  w->Procurar();
  ASSERT_EQ(w->tdbNome->text(), "ANA");
  msgs().shown.clear();
  const struct {
    QLineEdit* caixa;
    const char* teclas;
    const char* esperado;
  } casos[] = {
      {w->tdbNascimento, "31022026", "A data de \"Nascimento\" não é válida."},
      {w->tdbNascimento, "0101", "A data de \"Nascimento\" não é válida."},
      {w->tdbRenda, "12abc", "O valor de \"Renda Familiar\" não é um número válido."},
      {w->tdbRenda, "1,2,3", "O valor de \"Renda Familiar\" não é um número válido."},
      {w->tdbLimite, "999999999999999999999999999999", "O valor de \"Limite\" passa do limite"},
  };
  for (const auto& c : casos) {
    w->tdbNome->setText("ANA MARIA");
    w->tdbCidade->setText("OLINDA");
    c.caixa->clear();
    c.caixa->setFocus();
    c.caixa->home(false);
    QTest::keyClicks(c.caixa, QString::fromLatin1(c.teclas));
    const auto antes = campos(w);
    w->Atualiza();
    ASSERT_FALSE(msgs().shown.isEmpty()) << c.teclas;
    EXPECT_TRUE(msgs().shown.last().text.startsWith(QString::fromUtf8(c.esperado))) << msgs().shown.last().text.toStdString();
    EXPECT_TRUE(msgs().shown.last().text.endsWith("Acerte e tente novamente!"));
    msgs().shown.clear();
    EXPECT_EQ(campos(w), antes) << c.teclas;
    EXPECT_EQ(valor("select cf_nome from clifor").toString(), "ANA");
    EXPECT_TRUE(valor("select cf_nascimento from clifor").isNull());
    c.caixa->clear();
  }
  // Corrected, the update stores the typed values.
  w->tdbNascimento->setText("28/02/2000");
  w->tdbRenda->setText("1.500,50");
  w->Atualiza();
  msgs().shown.clear();
  EXPECT_EQ(valor("select cf_nome from clifor").toString(), "ANA MARIA");
  EXPECT_EQ(valor("select cf_nascimento from clifor").toDate(), QDate(2000, 2, 28));
  EXPECT_DOUBLE_EQ(valor("select cf_renda from clifor").toDouble(), 1500.5);
}

VESK_DB_SUITE(RecusaClientes);
