// Values that are not numbers or dates, typed key by key into the product and price windows:
// each refused with a message naming the field, nothing stored, the typed text kept; and a
// base price for a company without price table 1.

#include "ProdutosFixture.h"

#include "masterdata/produtos/frmestPrecos.h"
#include "masterdata/produtos/frmestProdutos.h"
#include "platform/widgets/CaixaTipada.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <functional>

using namespace produtostest;

namespace {

struct ValorRecusado {
  const char* teclas;
  const char* mensagem;  // the message's beginning, after the field's name
};

const ValorRecusado kNumerosRecusados[] = {
    {"12abc", "não é um número válido."},
    {"abc0,12", "não é um número válido."},
    {"1,2,3", "não é um número válido."},
    {"3.5", "não é um número válido."},
};

// Types into the box as the user does, over what it held.
void digitaNaCaixa(QLineEdit* caixa, const QString& teclas) {
  caixa->clear();
  caixa->setFocus();
  caixa->home(false);
  QTest::keyClicks(caixa, teclas);
}

QString trezentosDigitos() { return QString(300, QLatin1Char('9')); }

class RecusaProdutos : public LojaCentroTest {
 protected:
  void SetUp() override {
    LojaCentroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    tabelasBase();
  }
  frmestProdutos* abre() {
    auto* w = abreJanela<frmestProdutos>("btnECProd", "frmestProdutos");
    if (w) mostra(w, "A1");
    if (w) w->cmbEstab->setCurrentIndex(w->cmbEstab->findData(101));
    msgs().shown.clear();
    return w;
  }
  // The refusal: the last message names the field and says why.
  void esperaRecusa(const QString& campo, const QString& motivo, const QString& teclas) {
    ASSERT_FALSE(msgs().shown.isEmpty()) << teclas.toStdString();
    const QString texto = msgs().shown.last().text;
    EXPECT_TRUE(texto.contains("\"" + campo + "\" " + motivo)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("Acerte e tente novamente!")) << texto.toStdString();
    EXPECT_EQ(msgs().shown.last().title, "Consistência");
    msgs().shown.clear();
  }
};

}  // namespace

TEST_P(RecusaProdutos, TheDetailsFrameRefusesBadNumbersAndDatesAndStoresNothing) {
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  const struct {
    QLineEdit* caixa;
    const char* rotulo;
  } caixas[] = {{w->tdbVenda, "Preço Venda"}, {w->tdbEstIni, "Est. Inicial"}, {w->tdbCusIni, "Custo Inicial"},
                {w->tdbMargem, "Margem"}};
  for (const auto& c : caixas) {
    for (const ValorRecusado& v : kNumerosRecusados) {
      digitaNaCaixa(c.caixa, QString::fromUtf8(v.teclas));
      EXPECT_FALSE(w->Gravar()) << c.rotulo << " " << v.teclas;
      esperaRecusa(QString::fromUtf8(c.rotulo), QString::fromUtf8(v.mensagem), v.teclas);
      EXPECT_EQ(c.caixa->text(), QString::fromUtf8(v.teclas)) << "kept for the user to correct";
    }
    digitaNaCaixa(c.caixa, trezentosDigitos());
    EXPECT_FALSE(w->Gravar());
    esperaRecusa(QString::fromUtf8(c.rotulo), "passa do limite", "300 digits");
    c.caixa->setText("0");
  }
  for (const char* data : {"31022026", "3102"}) {
    digitaNaCaixa(w->tdbDtEstIni, QString::fromLatin1(data));
    EXPECT_FALSE(w->Gravar());
    esperaRecusa("Data Inicial", "não é válida.", data);
  }
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);

  // Corrected, the same frame is stored with what was typed.
  w->tdbDtEstIni->setText("01/03/2026");
  digitaNaCaixa(w->tdbVenda, "1.234,5");
  EXPECT_TRUE(w->Gravar());
  semMensagem();
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 1).toDouble(), 1234.5);
}

// A box that takes the focus by a click, Tab or Enter has its value selected: what is typed
// replaces the proposed "0,00" (a click and "12,50" once gave "12,500,00" and a refusal).
TEST_P(RecusaProdutos, ATypedBoxReplacesItsProposedValueWhenEnteredByClickTabOrEnter) {
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->window()->show();
  QApplication::setActiveWindow(w->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
  struct Entrada {
    const char* como;
    std::function<void(QLineEdit*)> entra;
  };
  const Entrada entradas[] = {
      {"click", [](QLineEdit* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2)); }},
      // The focus arriving as a Tab or an Enter of the window's brings it.
      {"Tab", [](QLineEdit* c) { c->setFocus(Qt::TabFocusReason); }},
      {"program", [](QLineEdit* c) { c->setFocus(Qt::OtherFocusReason); }},
  };
  // The margin first: a margin typed computes the price from the cost.
  for (QLineEdit* caixa : {static_cast<QLineEdit*>(w->tdbMargem), static_cast<QLineEdit*>(w->tdbVenda)})
    for (const Entrada& e : entradas) {
      w->tdbDescricao->setFocus();
      caixa->setText("0,00");
      e.entra(caixa);
      QCoreApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), caixa) << e.como << " " << caixa->objectName().toStdString();
      QTest::keyClicks(caixa, "12,50");
      EXPECT_EQ(caixa->text(), "12,50") << e.como << " " << caixa->objectName().toStdString();
    }
  // A date box with its whole date typed is replaced too; the price then stored as typed.
  w->tdbDescricao->setFocus();
  QTest::mouseClick(w->tdbDtEstIni, Qt::LeftButton, {}, QPoint(4, w->tdbDtEstIni->height() / 2));
  QCoreApplication::processEvents();
  QTest::keyClicks(w->tdbDtEstIni, "01032026");
  EXPECT_EQ(w->tdbDtEstIni->text(), "01/03/2026");
  EXPECT_TRUE(w->Gravar());
  semMensagem();
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 1).toDouble(), 12.5);
}

TEST_P(RecusaProdutos, TheProductsWeightRefusesLettersOnUpdateAndKeepsTheStoredWeight) {
  cnnBanco.Execute("update produtos set prod_pesoliq = 2.5 where prod_codigo = 'A1'");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  for (const char* teclas : {"abc0,12", "1,2,3"}) {
    digitaNaCaixa(w->tdbPesoLiq, QString::fromLatin1(teclas));
    w->tdbDescricao->setText("OUTRO NOME");
    w->Atualiza();
    esperaRecusa("Peso Líquido", "não é um número válido.", teclas);
    EXPECT_EQ(w->tdbPesoLiq->text(), QString::fromLatin1(teclas));
    EXPECT_EQ(w->tdbDescricao->text(), "OUTRO NOME");
  }
  EXPECT_DOUBLE_EQ(valor("select prod_pesoliq from produtos where prod_codigo = 'A1'").toDouble(), 2.5);
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'A1'").toString(), "ANALGESICO");
}

TEST_P(RecusaProdutos, ABasePriceForACompanyWithoutPriceTableOneIsRefused) {
  cnnBanco.Execute("delete from tab_precos");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->tdbDtEstIni->setText("01/03/2026");
  w->tdbVenda->setText("9,90");
  EXPECT_FALSE(w->Gravar());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("A tabela de preços 1 não está cadastrada para a empresa 1."));
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt() + valor("select count(*) from precos").toInt(), 0);
  EXPECT_EQ(w->tdbVenda->text(), "9,90");
  // No price typed: the details are stored and no price is written for a table that does not exist.
  w->tdbVenda->setText("0,00");
  EXPECT_TRUE(w->Gravar());
  semMensagem();
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);
}

VESK_DB_SUITE(RecusaProdutos);

namespace {

class RecusaPrecos : public LojaCentroTest {
 protected:
  void SetUp() override {
    LojaCentroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    tabela(1, 3, "BALCAO");
  }
};

}  // namespace

TEST_P(RecusaPrecos, ThePriceAndThePromotionRefuseBadValuesAndStoreNothing) {
  auto* w = abreJanela<frmestPrecos>("btnECPrecos", "frmestPrecos");
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->Limpar();
  w->tdbCodigo->setText("A1");
  w->cmbTab->setCurrentIndex(w->cmbTab->findData(3));
  auto recusa = [&](const QString& campo, const QString& motivo) {
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.contains("\"" + campo + "\" " + motivo)) << msgs().shown.last().text.toStdString();
    msgs().shown.clear();
    EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);
  };
  for (const ValorRecusado& v : kNumerosRecusados) {
    digitaNaCaixa(w->tdbValor, QString::fromUtf8(v.teclas));
    w->Incluir();
    recusa("Valor de Venda", QString::fromUtf8(v.mensagem));
  }
  digitaNaCaixa(w->tdbValor, trezentosDigitos());
  w->Incluir();
  recusa("Valor de Venda", "passa do limite");
  w->tdbValor->clear();
  w->Incluir();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Informe \"Valor de Venda\".")) << msgs().shown.last().text.toStdString();
  msgs().shown.clear();

  w->tdbValor->setText("10,00");
  digitaNaCaixa(w->tdbPromocao, "9,x");
  w->Incluir();
  recusa("Valor de Promoção", "não é um número válido.");
  w->tdbPromocao->setText("9,00");
  for (const char* data : {"31022026", "3102"}) {
    digitaNaCaixa(w->tdbDataInicial, QString::fromLatin1(data));
    w->tdbDataFinal->setText("31/03/2026");
    w->Incluir();
    recusa("Dt. Inicial", "não é válida.");
  }
  EXPECT_EQ(w->tdbDataFinal->text(), "31/03/2026") << "nothing else of the record is lost";

  // Corrected: the promotion is stored with both its dates.
  w->tdbDataInicial->setText("01/03/2026");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select pre_ini_prom from precos").toDateTime().date(), QDate(2026, 3, 1));
  EXPECT_EQ(valor("select pre_fim_prom from precos").toDateTime().date(), QDate(2026, 3, 31));
}

VESK_DB_SUITE(RecusaPrecos);
