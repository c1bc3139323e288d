// The volume sample's second company at the slip sale, as a newcomer meets it: the sample
// installed, its year of sales written, the session in company 2, the slip opened from the
// toolbar's tool and a sale made by keys alone (the scanner's code and Enter, the species,
// the condition, the cash), then recorded in that company.

#include "common/shell/tests/ShellFixture.h"
#include "sales/tests/TelaVendaBase.h"

#include "common/Sessao.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"
#include "db/lib/Amostra.h"
#include "db/lib/Volume.h"
#include "fiscal/CupomFiscal.h"
#include "sales/BarraVendas.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedModals.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>

namespace {

using namespace telavendatest;

class AmostraSegundaEmpresa : public shelltest::ShellTest {
 protected:
  QVariant um(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q = cnnBanco.Run(sql, valores);
    return q.next() ? cnnBanco.fromDb(q.value(0), q.isNull(0)) : QVariant();
  }
};

TEST_P(AmostraSegundaEmpresa, TheSecondCompanysSlipOpensAndSellsByKeys) {
  // The installation's day: the sample opens the cash drawers of the day it is installed.
  const auto relogio = ui::setClock(std::make_shared<ui::FakeClock>(QDateTime::currentDateTime()));
  struct Volta {
    std::shared_ptr<ui::Clock> r;
    ~Volta() { ui::setClock(r); }
  } volta{relogio};
  Amostra::CarregaAmostra(cnnBanco);
  Amostra::MesclaParametros(root->parent());
  ASSERT_TRUE(Amostra::CarregaVolume(cnnBanco, {200, QDate::currentDate().addDays(-1)}).carregada);
  intEmpresa = 2;
  intEstab = 1;
  strUsuario = "supervisor";
  // A product of company 2 with stock and its price in the first enabled table.
  const QString produto =
      um("select d.prod_codigo from produtos_detalhe d where d.emp_codigo = 2 and d.est_codigo = 1 and "
         "d.prod_situacao = 'A' and d.prod_estatual > 5 and exists (select 1 from precos p where p.emp_codigo = 2 and "
         "p.est_codigo = 1 and p.prod_codigo = d.prod_codigo) order by d.prod_codigo")
          .toString();
  ASSERT_EQ(produto.size(), 13);
  // A customer of the register without a code, his name his own.
  const QString cliente =
      um("select min(cf_nome) from clifor c where cf_codigo is null and cf_status = 2 and cf_desabilitado = 'N' and "
         "(select count(*) from clifor x where x.cf_nome = c.cf_nome) = 1").toString();
  ASSERT_FALSE(cliente.isEmpty());
  const QString docto = um("select cf_docto from clifor where cf_nome = ?", {cliente}).toString();
  const qlonglong antes = um("select count(*) from pedidos where emp_codigo = 2").toLongLong();
  QStringList cupons;
  CupomFiscal::DefineSubstituto([&](const QString& r, qint64 ped, const QString&, vb::Currency, const xarray::XArray&,
                                    vb::Currency total) {
    cupons << QString("%1 %2 %3").arg(r).arg(ped).arg(total.toString());
    return true;
  });
  // The sales program's main window at 1366x768, its bar drawn as the program draws it.
  frmBotoes barra(&Vendas::DesenhaBarra);
  barra.Form_Load();
  menu = std::make_unique<frmMenu>(&ExecutaBotaoVendas);
  menu->Form_Load();
  menu->resize(1366, 738);
  menu->show();
  Vendas::RegistraFormularios();
  msgs().answerAll();
  bool abriu = false, vendido = false;
  testkit::modals().script("frmvenVendasComanda", [&](QWidget& janela) {
    auto& w = static_cast<frmvenVendasComanda&>(janela);
    abriu = true;
    w.activateWindow();
    w.Form_Activate();
    QApplication::processEvents();
    // The seller, no agreement, the customer by his name (he has no code), as the cashier types.
    w.tdbVend->setFocus();
    digitaNoFoco(w.cmbVendedor->itemData(0).toString().toLatin1().constData());
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(focado(), "tdbCodConv");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(focado(), "tdbCodClient");
    digitaNoFoco(cliente.toUtf8().constData());
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(w.tdbDoctoClien->text(), docto);
    ASSERT_EQ(focado(), "tdbDescricao");
    // The scanner: the bar code's digits and Enter.
    digitaNoFoco(produto.toLatin1().constData());
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(w.venda.Linhas(), 1);
    const vb::Currency total = w.tdbTotal->valorOuZero();
    EXPECT_GT(total.sign(), 0);
    // The cash, then the condition: the change once both are there.
    teclaNoFoco(Qt::Key_F8);
    ASSERT_EQ(focado(), "tdbEspecie");
    digitaNoFoco("1");
    teclaNoFoco(Qt::Key_Return);
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbValEsp");
    digitaNoFoco("5000");
    teclaNoFoco(Qt::Key_Return);
    teclaNoFoco(Qt::Key_F4);
    ASSERT_EQ(focado(), "tdbCP");
    digitaNoFoco("1");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(w.tdbTroco->text(), vb::Format(QVariant::fromValue(vb::Currency::parse("5000") - total), "#,##0.00"));
    w.Incluir();
    EXPECT_EQ(w.venda.Linhas(), 0);
    vendido = true;
    testkit::messages().answer(ui::Yes);  // the close question
    w.close();
  });
  ExecutaBotaoVendas(QStringLiteral("btnVenComCF"));
  CupomFiscal::DefineSubstituto({});
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(vendido);
  ASSERT_EQ(msgs().shown.size(), 1) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(msgs().shown[0].text, "Deseja realmente encerrar a tela de vendas?");
  EXPECT_EQ(um("select count(*) from pedidos where emp_codigo = 2").toLongLong(), antes + 1);
  EXPECT_EQ(cupons.size(), 1);
  EXPECT_EQ(um("select cf_docto from pedidos where emp_codigo = 2 and ped_numero = (select max(ped_numero) from pedidos "
               "where emp_codigo = 2 and login_id = 'supervisor')").toString(),
            docto);
  EXPECT_EQ(um("select count(*) from pedidos_itens where emp_codigo = 2 and prod_codigo = ? and ped_numero = (select "
               "max(ped_numero) from pedidos where emp_codigo = 2 and login_id = 'supervisor')", {produto}).toInt(),
            1);
}

}  // namespace

VESK_DB_SUITE(AmostraSegundaEmpresa);
