// The commission receipt letters end to end: one letter per salesperson with the period's amounts
// less the returns, merged into the sample template and reopened; the station's rows gone after the
// merge and kept after a failure; the salesperson of the current company.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/mailmerge/ConversaoPdf.h"
#include "common/Sessao.h"
#include "platform/mailmerge/MalaDireta.h"
#include "platform/ui/Abridor.h"
#include "platform/ui/App.h"
#include "reports/comissao/CartasComissao.h"
#include "reports/comissao/tests/ComissaoFixture.h"
#include "tests/support/kit/AbridorGravado.h"
#include "tests/support/kit/ParagrafosOdt.h"
#include "tests/support/main/Copia.h"
#include "tests/support/rede/IdasEscala.h"

using namespace comissaotest;

namespace {

class CartasComissaoTest : public ComissaoTest {
 protected:
  void SetUp() override {
    ComissaoTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    abridor = std::make_shared<testkit::AbridorGravado>();
    anterior = ui::setAbridor(abridor);
    // The sample template, where parameter 0/"40" names it from the program folder.
    const QString pasta = QDir(ui::App::Path()).filePath("../cartas");
    QDir().mkpath(pasta);
    modelo = QDir(pasta).filePath("CartaComissao.odt");
    QFile::remove(modelo);
    ASSERT_TRUE(QFile::copy(
        testkit::noFonte(QStringLiteral("db/sample/cartas/CartaComissao.odt")), modelo));
    QFile::setPermissions(modelo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    cnnBanco.Execute("delete from parametros where par_tabela = 0 and par_posicao = '40'");
    cnnBanco.Execute(
        "insert into parametros (par_tabela, par_posicao, "
        "par_estacao, par_descricao) values (0, '40', 'GERAL', "
        "'../cartas/CartaComissao.odt')");
  }
  void TearDown() override {
    if (abridor) ui::setAbridor(anterior);
    ComissaoTest::TearDown();
  }
  void falha(const QString& trecho) {
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível imprimir todas as cartas.\n\r"))
        << msgs().shown[0].text.toStdString();
    EXPECT_TRUE(msgs().shown[0].text.contains(trecho)) << msgs().shown[0].text.toStdString();
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Impressão Carta de Cobrança");
    msgs().shown.clear();
    EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log")
                    .contains("frmvenRelComisVend.cmdCartas_Click"));
  }

  std::shared_ptr<testkit::AbridorGravado> abridor;
  std::shared_ptr<ui::Abridor> anterior;
  QString modelo;
};

TEST_P(CartasComissaoTest, UmaCartaPorVendedorComOsValoresMenosAsDevolucoes) {
  // A salesperson 9 of another company must not lend its name.
  cnnBanco.Execute(
      "insert into colaboradores (emp_codigo, col_codigo, "
      "col_nome, col_status, col_desabilitado) "
      "values (2, 9, 'NOME DA OUTRA EMPRESA', 'V', 'N')");
  cnnBanco.Execute(
      "insert into spool_carta_rec (estacao, col_nome) values "
      "('OUTRA', 'DA OUTRA')");
  mailmerge::ApagaDocumentos();
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  w->cmdCartas->click();
  semMensagem();
  ASSERT_EQ(abridor->abertos.size(), 1);
  const QString documento = abridor->abertos[0];
  EXPECT_TRUE(documento.endsWith(".odt"));
  const QStringList p = testkit::ParagrafosOdt(documento, false);
  const QStringList cartas = p.filter("declaro ter recebido");
  ASSERT_EQ(cartas.size(), 2) << p.join('\n').toStdString();
  EXPECT_EQ(cartas[0],
            "Eu, IVO TESTE, portador(a) do RG , declaro ter "
            "recebido de Loja 1/1, CNPJ 11222333000181, Inscrição "
            "Estadual 110042490114, a importância de R$ 3,15, "
            "referente à comissão sobre as vendas de R$ 105,00 "
            "realizadas no período de 01/08/2026 a 31/08/2026.");
  EXPECT_TRUE(cartas[1].contains("JULIA TESTE")) << cartas[1].toStdString();
  EXPECT_TRUE(cartas[1].contains("R$ -0,60, referente à comissão sobre as vendas de R$ -20,00"))
      << cartas[1].toStdString();
  EXPECT_FALSE(p.join('\n').contains("NOME DA OUTRA EMPRESA"));
  // The letters go to the word processor as they are, from the program's documents folder,
  // which goes when the program ends.
  EXPECT_EQ(QFileInfo(documento).absolutePath(), QFileInfo(mailmerge::PastaDocumentos()).absoluteFilePath());
  EXPECT_EQ(QDir(mailmerge::PastaDocumentos()).entryList(QDir::Files), QStringList{QFileInfo(documento).fileName()});
  mailmerge::ApagaDocumentos();
  EXPECT_FALSE(QFile::exists(documento));
  EXPECT_EQ(linhas("spool_carta_rec", Sessao::EstacaoRelatorio()), 0);
  EXPECT_EQ(linhas("spool_carta_rec", "OUTRA"), 1);
  EXPECT_GT(linhas("spool_comissao", Sessao::EstacaoRelatorio()), 0);

  // One salesperson: one letter; with no identity card or state registration.
  cnnBanco.Execute(
      "update estabelecimentos set est_insest = null where "
      "emp_codigo = 1 and est_codigo = 1");
  cnnBanco.Execute(
      "update colaboradores set col_rg = '9.876.543' where "
      "emp_codigo = 1 and col_codigo = 10");
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("JULIA TESTE"));
  w->cmdCartas->click();
  semMensagem();
  ASSERT_EQ(abridor->abertos.size(), 2);
  const QStringList uma = testkit::ParagrafosOdt(abridor->abertos[1], false).filter("declaro ter recebido");
  ASSERT_EQ(uma.size(), 1);
  EXPECT_TRUE(
      uma[0].startsWith("Eu, JULIA TESTE, portador(a) do RG 9.876.543, "
                        "declaro ter recebido de Loja 1/1, CNPJ "
                        "11222333000181, Inscrição Estadual null,"))
      << uma[0].toStdString();
  QFile::remove(abridor->abertos[1]);
}

TEST_P(CartasComissaoTest, FalhasTerminamNaMensagemEGuardamAsLinhas) {
  auto* w = janela("01/10/2026", "31/10/2026");
  ASSERT_TRUE(w);
  // An empty period: nothing to merge.
  msgs().answer(1);
  w->cmdCartas->click();
  falha("Não há registros");
  EXPECT_TRUE(abridor->abertos.isEmpty());

  // A malformed template: the letter rows stay for the next run.
  {
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um documento");
  }
  periodo(w, "01/08/2026", "31/08/2026");
  msgs().answer(1);
  w->cmdCartas->click();
  falha("não é um arquivo compactado válido");
  EXPECT_EQ(linhas("spool_carta_rec", Sessao::EstacaoRelatorio()), 2);
  EXPECT_TRUE(abridor->abertos.isEmpty());

  // A missing establishment is named, and nothing is merged.
  cnnBanco.Execute("delete from estabelecimentos where emp_codigo = 1 and est_codigo = 1");
  msgs().answer(1);
  w->cmdCartas->click();
  falha("O estabelecimento 1 da empresa 1 não está cadastrado.");
  EXPECT_TRUE(abridor->abertos.isEmpty());
}

TEST_P(CartasComissaoTest, AsCartasLevamAsMesmasIdasAoBancoQualquerQueSejaONumeroDeVendedores) {
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  testkit::ConfereEscalaNosMotores(
      "cartas de comissão", cnnBanco, [&](int n) { vendedoras(n); },
      [&](int n) {
        abridor->abertos.clear();
        w->cmdCartas->click();
        semMensagem();
        ASSERT_EQ(abridor->abertos.size(), 1);
        const QStringList cartas = testkit::ParagrafosOdt(abridor->abertos[0], false).filter("declaro ter recebido");
        QFile::remove(abridor->abertos[0]);
        ASSERT_EQ(cartas.size(), n);
        for (int i : {0, 1, n - 1}) {
          SCOPED_TRACE(i);
          EXPECT_TRUE(cartas[i].startsWith(QStringLiteral("Eu, VENDEDORA Nº %1, portador(a) do RG , ").arg(i)))
              << cartas[i].toStdString();
          EXPECT_TRUE(cartas[i].contains(i % 2 ? "R$ 3,00, referente à comissão sobre as vendas de R$ 100,00"
                                               : "R$ 2,70, referente à comissão sobre as vendas de R$ 90,00"))
              << cartas[i].toStdString();
        }
        EXPECT_EQ(linhas("spool_carta_rec", Sessao::EstacaoRelatorio()), 0);
      });
}

VESK_DB_SUITE(CartasComissaoTest);

}  // namespace
