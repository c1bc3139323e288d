// The store's day at once (DiaDaLoja.h) on both engines: the day's ledgers all agree to the
// cent, each disagreement naming both ledgers and both figures. The worker is a disabled test
// the day runs in the child processes.

#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/posting/tests/JanelasDoDia.h"
#include "sales/posting/tests/PostingFixture.h"

#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/widgets/CaixaData.h"
#include "reports/sales/FormulariosVendas.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/tests/TotaisPdf.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "sales/tests/TelaVendaBase.h"

#include <QComboBox>
#include <QListWidget>
#include "tests/support/main/PdfText.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QTemporaryDir>

namespace {

class DiaDaLojaTest : public postingtest::PostingFixture {
 protected:
  std::vector<diadaloja::EstacaoDia> estacoes;
  static constexpr int kVendas = 6;

  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estacoes = diadaloja::EstacoesDoDia(cnnBanco.engine() == db::Engine::PostgreSQL);
    diadaloja::PreparaLoja(estacoes, arquivo());
  }
  diadaloja::ArquivoDia arquivo() {
    return [this](const QString& nome) { return root->file(nome); };
  }

  // The report windows over the day, for each company and establishment the day sold in:
  // sales by period and by payment condition, their totals read from the PDF against the
  // day's own ledgers. Each disagreement names both ledgers and both figures.
  QStringList ConfereRelatorios() {
    QStringList erros;
    const auto confere = diadaloja::Conferidor(erros);
    auto centavos = [](double v) { return qint64(std::llround(v * 100)); };
    const shelltest::MenuDeTeste menu;  // the main window whose tool bar the report windows join
    RelatoriosVendas::RegistraFormularios();
    QTemporaryDir dir;
    std::shared_ptr<const report::Document> paginas;
    const auto antigo = relatorio::setExecutorModal([&](QDialog& d) {
      if (auto* v = dynamic_cast<frmViewer*>(&d)) paginas = v->pages();
      return int(QDialog::Accepted);
    });
    // The report's PDF lines, or none when it showed no preview.
    auto roda = [&](JanelaRelatorio& w, const QString& nome) {
      const QString hoje = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
      w.tdbPeriodoIni->setTexto(hoje);
      w.tdbPeriodoFin->setTexto(hoje);
      paginas.reset();
      w.cmdImprime->click();
      if (!paginas) {
        erros << "no preview of " + nome + (testkit::messages().shown.isEmpty()
                                                ? QString()
                                                : ": " + testkit::messages().shown.last().text);
        return QStringList();
      }
      QStringList linhas;
      for (const QStringList& p : reporttest::pdfPages(*paginas, dir, nome + ".pdf")) linhas << p;
      return linhas;
    };
    QSqlQuery lojas = cnnBanco.Run("select distinct emp_codigo, est_codigo from pedidos");
    while (lojas.next()) {
      intEmpresa = lojas.value(0).toInt();
      intEstab = lojas.value(1).toInt();
      const QString loja = QStringLiteral("company %1 establishment %2").arg(intEmpresa).arg(intEstab);
      const QVariantList chave{int(intEmpresa), int(intEstab)};
      const QString pedidos = QStringLiteral(" from pedidos x where x.emp_codigo = ? and x.est_codigo = ?");
      const QString valendo = QStringLiteral(
          " and exists (select 1 from pedidos p where p.emp_codigo = x.emp_codigo and p.est_codigo = x.est_codigo and "
          "p.ped_numero = x.ped_numero and p.ped_compl = x.ped_compl and p.ped_status <> 3)");
      const QString parcelas =
          QStringLiteral(" from pedidos_parcelas x where x.emp_codigo = ? and x.est_codigo = ?") + valendo;
      {
        // Sales by period lists the orders of the day; a cancelled one has lost its day.
        auto& w = *static_cast<frmvenRelPeriodo*>(Formularios::Cria(QStringLiteral("frmvenRelPeriodo")));
        Formularios::MostraModeless(&w);
        const QStringList pdf = roda(w, "sales by period");
        Formularios::Descarrega(&w);
        const QList<double> geral = relatoriostest::ValoresApos(pdf, "Total Geral:");
        confere("sales by period's grand totals of " + loja, geral.size(), "one", 1);
        if (!geral.isEmpty())
          confere("sales by period's grand total of " + loja, centavos(geral.first()), "orders not cancelled",
                  diadaloja::diaCentavos("select sum(ped_total)" + pedidos + " and x.ped_status <> 3", chave));
      }
      {
        // By payment condition: the orders not cancelled, each condition's sold and on term.
        auto& w = *static_cast<frmvenRelPagto*>(Formularios::Cria(QStringLiteral("frmvenRelPagto")));
        Formularios::MostraModeless(&w);
        w.chkQuebrar->setChecked(false);
        const QStringList pdf = roda(w, "sales by payment condition");
        Formularios::Descarrega(&w);
        const auto geral = relatoriostest::ValoresDasLinhasCom(pdf, "Total Geral:");
        confere("payment report's grand totals of " + loja, geral.size(), "one", 1);
        if (geral.size() == 1 && geral[0].size() == 3) {
          confere("payment report's grand total of " + loja, centavos(geral[0][2]), "orders not cancelled",
                  diadaloja::diaCentavos("select sum(ped_total)" + pedidos + " and x.ped_status <> 3", chave));
          confere("payment report's on term of " + loja, centavos(geral[0][1]), "instalments on credit",
                  diadaloja::diaCentavos("select sum(parc_valor)" + parcelas + " and x.parc_condicao = ?",
                                         {int(intEmpresa), int(intEstab), vendas::kParcelaCredito}));
        }
        // Each condition's line: cash against the drawer, card against the card titles, on
        // term against what the titles still hold but the card's.
        const QString titulos = QStringLiteral(" from receber where emp_codigo = ?");
        const QVariantList empresa{int(intEmpresa)};
        for (auto [nome, ledger, valor, prazo] :
             {std::tuple{"A VISTA", "drawer", diadaloja::diaCentavos("select sum(cx_valor) from mov_caixa"), false},
              std::tuple{"CARTÃO", "card titles",
                         diadaloja::diaCentavos("select sum(rec_valprin)" + titulos + " and rec_docto like '00000007/%'",
                                                empresa),
                         false},
              std::tuple{"30/60 DIAS", "open balance of the titles less the card titles",
                         diadaloja::diaCentavos("select sum(rd_saldo) from receber_detalhe where emp_codigo = ?",
                                                empresa) -
                             diadaloja::diaCentavos("select sum(rec_valprin)" + titulos +
                                                        " and rec_docto like '00000007/%'",
                                                    empresa),
                         true}}) {
          const auto linhas = relatoriostest::ValoresDasLinhasCom(pdf, QString::fromUtf8(nome));
          confere(QStringLiteral("payment report's lines \"%1\" of ").arg(QString::fromUtf8(nome)) + loja,
                  linhas.size(), "one", 1);
          if (linhas.size() == 1 && linhas[0].size() == 3)
            confere(QStringLiteral("payment report's \"%1\" %2 of ")
                            .arg(QString::fromUtf8(nome), prazo ? "on term" : "sold") +
                        loja,
                    centavos(linhas[0][prazo ? 1 : 0]), ledger, valor);
        }
      }
    }
    relatorio::setExecutorModal(antigo);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Formularios::LimpaRegistro();
    intEmpresa = 1;
    intEstab = 1;
    return erros;
  }
};

TEST_P(DiaDaLojaTest, StationsSellAtOnceAndEveryLedgerAgreesToTheCent) {
  const QStringList estacoesFalhas =
      diadaloja::CorreDia(estacoes, fresh->connectionText(), kVendas, arquivo(), postingtest::AmbienteEstacao(),
                          [](QProcess& p) { postingtest::IniciaEstacao(p, "DiaDaLojaTrabalhador.DISABLED_VendeComCupom"); });
  ASSERT_EQ(estacoesFalhas, QStringList()) << estacoesFalhas.join("\n").toStdString();
  EXPECT_EQ(diadaloja::CancelaUltimaVenda(estacoes.front(), arquivo()), QString());
  EXPECT_EQ(diadaloja::TentaAlterarVendaImpressa(estacoes[1]), QString());
  const QStringList desacordos = diadaloja::ConfereDia(estacoes, arquivo(), [](bool mecaf) {
    testkit::messages().reset();
    testkit::messages().answer(ui::Yes);
    if (mecaf) testkit::messages().answer(ui::No);
  });
  EXPECT_EQ(desacordos, QStringList()) << desacordos.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.size() <= 2) << "no message but the Z's questions";
  testkit::messages().reset();
  const QStringList relatorios = ConfereRelatorios();
  EXPECT_EQ(relatorios, QStringList()) << relatorios.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, DiaDaLojaTest, ::testing::Values(std::string("PostgreSQL"), std::string("SQLite")),
                         ::testkit::backendName);

}  // namespace

namespace {

// A plain cash sale typed into the real counter window, shown and active as on the cashier's
// screen: the number, the walk-in customer, the seller and nature, two boxes of the station's
// product and 1,5 of its fractional one by their codes on the items page, the cash condition
// and 20,00 of cash handed over on the payment page, then Incluir; the window records it through
// the posting module and prints its coupon on the station's printer. True when it was stored;
// otherwise the last message the window showed.
qint64 VendeNaComanda(const QString& proprio, QString& erro);

qint64 VendeNaJanela(qint64 numero, const QString& proprio, bool comanda, QString& erro) {
  if (comanda) return VendeNaComanda(proprio, erro);
  using vb::Currency;
  auto* w = new frmvenVendas;
  w->Cupom_NF = "C";
  w->show();
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) {
    erro = QStringLiteral("the window did not become active");
    delete w;
    return false;
  }
  w->tdbNumPed->setTexto(QString::number(numero));
  w->tdbComplemto->setText(strEstacao);
  w->ucsCliFor->setDocto(diadaloja::kConsumidor);
  telavendatest::EscolheVendedorENatureza(w);
  const bool linhas = telavendatest::DigitaItem(w, proprio, Currency(2)) &&
                      telavendatest::DigitaItem(w, QStringLiteral("F") + proprio.mid(1), Currency::parse("1.5"));
  if (linhas) {
    diadaloja::PagaEmDinheiro(w);
    w->Incluir();
  }
  const bool gravada = diadaloja::diaUm("select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and "
                                        "ped_numero = ? and ped_compl = ?",
                                        {numero, strEstacao}) == 1;
  // Nothing but the coupon's CPF question may show on a sale that goes through.
  QStringList vistas;
  for (const auto& m : testkit::messages().shown)
    if (m.text != QLatin1String("Imprimir Cupom Fiscal com CPF ou CNPJ?")) vistas << m.title + ": " + m.text;
  if (!linhas) erro = QStringLiteral("a product was not found");
  else if (!gravada || !vistas.isEmpty()) erro = vistas.isEmpty() ? QStringLiteral("no message") : vistas.join(" | ");
  testkit::messages().answerAll();
  w->close();
  delete w;
  return gravada && vistas.isEmpty() ? numero : 0;
}

// The same sale typed into the real order-slip window, as its tests type it: the seller, the
// walk-in consumer, each quantity and code with Enter, the cash condition, species 1 and 20,00
// handed over, then Incluir; the slip numbers the order itself. The number stored, or 0.
qint64 VendeNaComanda(const QString& proprio, QString& erro) {
  using vb::Currency;
  const qint64 antes = diadaloja::diaUm("select coalesce(max(ped_numero), 0) from pedidos where ped_compl = ?", {strEstacao});
  auto* w = new frmvenVendasComanda;
  w->venda.Cupom_NF = "C";
  w->show();
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) {
    erro = QStringLiteral("the slip window did not become active");
    delete w;
    return 0;
  }
  w->tdbVend->setText(QStringLiteral("1"));
  w->tdbVend_Validate();
  w->venda.cliNome = QStringLiteral("CONSUMIDOR");
  auto digita = [w](const QString& codigo, const char* qtde) {
    w->tdbQtde->setDinheiro(Currency::parse(QString::fromLatin1(qtde)));
    w->tdbDescricao->setFocus();
    w->tdbDescricao->setText(codigo);
    shelltest::tecla(w->tdbDescricao, Qt::Key_Return);
  };
  digita(proprio, "2");
  digita(QStringLiteral("F") + proprio.mid(1), "1.5");
  diadaloja::PagaEmDinheiro(w);
  const int linhas = w->venda.Linhas();
  if (linhas == 2) w->Incluir();
  const qint64 gravado = diadaloja::diaUm("select coalesce(max(ped_numero), 0) from pedidos where ped_compl = ?", {strEstacao});
  QStringList vistas;
  for (const auto& m : testkit::messages().shown)
    if (m.text != QLatin1String("Imprimir Cupom Fiscal com CPF ou CNPJ?")) vistas << m.title + ": " + m.text;
  if (linhas != 2) erro = QStringLiteral("%1 lines on the slip").arg(linhas);
  else if (gravado == antes || !vistas.isEmpty()) erro = vistas.isEmpty() ? QStringLiteral("no message") : vistas.join(" | ");
  testkit::messages().answerAll();
  w->close();
  delete w;
  return gravado > antes && vistas.isEmpty() && erro.isEmpty() ? gravado : 0;
}

}  // namespace

TEST(DiaDaLojaTrabalhador, DISABLED_VendeComCupom) {
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_ESTACAO_CONEXAO"), complemento,
                                             QStringLiteral("caixa") + complemento);
  const shelltest::MenuDeTeste menu;  // the main window the counter window opens under
  const QString erro = diadaloja::VendeDia(
      [] {
        testkit::messages().reset();
        testkit::messages().answer(7);  // no CPF on the coupon
        testkit::messages().answerAll();
      },
      VendeNaJanela);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}
