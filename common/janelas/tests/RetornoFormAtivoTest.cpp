// The hand-back to the calling window: members and methods by name in any letter case, and
// a window that lacks them left alone.

#include "common/janelas/RetornoFormAtivo.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class JanelaRetorno : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Cupom_NF MEMBER cupom)
 public:
  JanelaRetorno() {
    auto* e = new QLineEdit(this);
    e->setObjectName("tdbCodigo");
    auto* p = new QDoubleSpinBox(this);
    p->setObjectName("tdbPreco");
    p->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* l = new QLabel(this);
    l->setObjectName("lblTotal");
  }
  QString cupom = "C";
  int chamadas = 0;
  Q_INVOKABLE bool LeProdutos() { return ++chamadas > 0; }
  Q_INVOKABLE void comArgumento(int) { chamadas += 100; }
};

}  // namespace

TEST(RetornoFormAtivo, MembersAndMethodsByNameInAnyLetterCase) {
  JanelaRetorno j;
  EXPECT_TRUE(RetornoFormAtivo::Escreve(&j, "TDBCODIGO", "A1"));
  EXPECT_EQ(RetornoFormAtivo::LeTexto(&j, "tdbcodigo"), "A1");
  EXPECT_TRUE(RetornoFormAtivo::Escreve(&j, "tdbPreco", "10,5"));
  EXPECT_DOUBLE_EQ(j.findChild<QDoubleSpinBox*>()->value(), 10.5);
  EXPECT_EQ(RetornoFormAtivo::LeTexto(&j, "tdbPreco"), "10,50");
  EXPECT_TRUE(RetornoFormAtivo::Escreve(&j, "lbltotal", "Total"));
  EXPECT_EQ(RetornoFormAtivo::LeTexto(&j, "lblTotal"), "Total");
  EXPECT_EQ(RetornoFormAtivo::LeTexto(&j, "cupom_nf"), "C");  // a property
  EXPECT_TRUE(RetornoFormAtivo::Escreve(&j, "CUPOM_NF", "P"));
  EXPECT_EQ(j.cupom, "P");

  EXPECT_TRUE(RetornoFormAtivo::TemMetodo(&j, "leprodutos"));
  EXPECT_TRUE(RetornoFormAtivo::Chama(&j, "leprodutos"));
  EXPECT_EQ(j.chamadas, 1);

  // What the window lacks: nothing read, written or called, and no failure.
  EXPECT_FALSE(RetornoFormAtivo::Le(&j, "tdbDescricao").isValid());
  EXPECT_FALSE(RetornoFormAtivo::Escreve(&j, "tdbDescricao", "x"));
  EXPECT_FALSE(RetornoFormAtivo::Chama(&j, "LeServicos"));
  EXPECT_FALSE(RetornoFormAtivo::Chama(&j, "comArgumento"));  // only methods without arguments
  EXPECT_FALSE(RetornoFormAtivo::Chama(nullptr, "leprodutos"));
  EXPECT_FALSE(RetornoFormAtivo::Le(nullptr, "tdbCodigo").isValid());
  EXPECT_EQ(j.chamadas, 1);
}

#include "RetornoFormAtivoTest.moc"
