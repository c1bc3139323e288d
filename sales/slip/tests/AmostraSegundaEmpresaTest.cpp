// The volume sample's second company at the slip sale, as a newcomer meets it: the sample
// installed, its year of sales written, the session in company 2, the slip opened from the
// toolbar's tool and a sale made by keys alone (the scanner's code and Enter, the species,
// the condition, the cash), then recorded in that company and printed by the store's fiscal
// printer (the emulator) with the company's header.

#include "common/shell/tests/ShellFixture.h"
#include "sales/tests/ConfereCupom.h"
#include "sales/tests/TelaVendaBase.h"

#include "common/Sessao.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"
#include "db/lib/Amostra.h"
#include "db/lib/Volume.h"
#include "common/ParamChaves.h"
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
  vb::Currency total_;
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
  // A cash condition of the second company's own, which the first has not.
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                   "cpr_carencia, cpr_vencto, cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc) "
                   "select 2, 7, 'À VISTA NA FILIAL', cpr_operacao, cpr_valor, cpr_apartir, cpr_carencia, cpr_vencto, "
                   "cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc from cond_pagto "
                   "where emp_codigo = 2 and cpr_num = 1");
  cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                   "select 2, 7, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao from cond_pagto_prazos "
                   "where emp_codigo = 2 and cpr_num = 1");
  ASSERT_FALSE(um("select cpr_num from cond_pagto where emp_codigo = 1 and cpr_num = 7").isValid());
  // The store's fiscal printer, its header set up with the second company's register as its
  // technician programs it: the legal name, the CNPJ and the state registration.
  const QString razao = um("select emp_razao from empresa where emp_codigo = 2").toString();
  const QString cnpj = um("select emp_cgc from empresa where emp_codigo = 2").toString();
  const QString ie = um("select emp_insest from empresa where emp_codigo = 2").toString();
  ASSERT_FALSE(razao.isEmpty());
  ASSERT_EQ(cnpj.size(), 18);
  ASSERT_FALSE(ie.isEmpty());
  ecf::FiscalState estado = ecf::FiscalState::initial();
  estado.header = {razao.toUpper(), QStringLiteral("CNPJ: %1  IE: %2").arg(cnpj, ie)};
  cupomseam::ImpressoraEmulada impressora(estado);
  const QString modelo = Param::LeParametro(Param::ModeloImpressora).trimmed().toUpper();
  const cupomseam::Familia* familia = nullptr;
  for (const cupomseam::Familia& f : cupomseam::kFamilias)
    if (modelo == QLatin1String(f.modelo)) familia = &f;
  ASSERT_NE(familia, nullptr) << modelo.toStdString();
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
    digitaNoFoco("7");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(w.tdbTroco->text(), vb::Format(QVariant::fromValue(vb::Currency::parse("5000") - total), "#,##0.00"));
    total_ = total;
    msgs().answer(7);  // no CPF on the coupon
    w.Incluir();
    EXPECT_EQ(w.venda.Linhas(), 0);
    vendido = true;
    testkit::messages().answer(ui::Yes);  // the close question
    w.close();
  });
  ExecutaBotaoVendas(QStringLiteral("btnVenComCF"));
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(vendido);
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  EXPECT_EQ(textos, QStringList({"Imprimir Cupom Fiscal com CPF ou CNPJ?", "Deseja realmente encerrar a tela de vendas?"}));
  EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
  EXPECT_EQ(um("select count(*) from pedidos where emp_codigo = 2").toLongLong(), antes + 1);
  const qint64 numero = um("select max(ped_numero) from pedidos where emp_codigo = 2 and login_id = 'supervisor'").toLongLong();
  const QString compl_ = um("select ped_compl from pedidos where emp_codigo = 2 and est_codigo = 1 and ped_numero = ?", {numero})
                             .toString();
  EXPECT_EQ(um("select cf_docto from pedidos where emp_codigo = 2 and ped_numero = ?", {numero}).toString(), docto);
  EXPECT_EQ(um("select cpr_num from pedidos where emp_codigo = 2 and ped_numero = ?", {numero}).toInt(), 7);
  EXPECT_EQ(um("select count(*) from pedidos_itens where emp_codigo = 2 and prod_codigo = ? and ped_numero = ?",
               {produto, numero}).toInt(),
            1);
  // One coupon, printed by the store's printer for that order: its header, each item, the total,
  // the cash against what the condition made of the sale, the change, the COO on the order.
  ASSERT_TRUE(impressora.emu->state().last.has_value());
  EXPECT_EQ(impressora.emu->state().coo, 1);
  const QString fita = impressora.emu->tape();
  EXPECT_TRUE(fita.contains(razao.toUpper())) << fita.toStdString();
  EXPECT_TRUE(fita.contains(QStringLiteral("CNPJ: %1  IE: %2").arg(cnpj, ie))) << fita.toStdString();
  EXPECT_EQ(impressora.emu->state().last->total(), cupomseam::Centavos(total_));
  cupomseam::ConfereCupom(*impressora.emu, familia->funcaoItem, modelo == QLatin1String("MECAF"), numero, compl_,
                          vb::Currency::parse("5000"));
}

}  // namespace

VESK_DB_SUITE(AmostraSegundaEmpresa);
