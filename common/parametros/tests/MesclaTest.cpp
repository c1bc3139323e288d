// The catalogue merge on each engine: an empty table, a second merge, stored values, the
// per-company rows, rows outside the catalogue, the release password, two stations at once
// and a failed merge.

#include "common/FuncoesDiv.h"
#include "common/parametros/Catalogo.h"
#include "common/ParamChaves.h"
#include "common/parametros/SenhaLiberacao.h"
#include "common/parametros/tests/Apoio.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ui/Screen.h"

#include <QThread>
#include <future>

namespace {

class MesclaTest : public apoio::ParametrosTest {};

TEST_P(MesclaTest, TabelaVaziaRecebeOCatalogoInteiro) {
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_EQ(conta("par_estacao = ?", {"GERAL"}), 208);
  EXPECT_EQ(conta("par_descricao is null"), 30);
  EXPECT_EQ(valor(0, "08"), "N");
  EXPECT_EQ(valor(4, "52"), "0,20");
  EXPECT_EQ(valor(0, "47"), root->parent() + "/Atualiza.dat");
  EXPECT_TRUE(vb::IsNull(valor(6, "131")));
  EXPECT_EQ(coluna("par_coment", 0, "16"), "Mostra POS Sim(S)   Não(N) ");
  EXPECT_EQ(coluna("par_seq", 6, "100").toInt(), 101);
  EXPECT_EQ(coluna("par_modulo", 3, "15"), "CAIXA");
  {
    // Readers name the key; the overload is found beside FuncoesDiv's.
    using namespace FuncoesDiv;
    EXPECT_EQ(LeParametro(Param::ModeloImpressora), "Afrac");
    EXPECT_EQ(LeParametro(6, "08", false, ""), "Afrac");
  }
  // The release password is stored as a hash of the installation's initial password.
  const QString senha = valor(6, "77").toString();
  EXPECT_TRUE(crypto::IsPasswordHash(senha));
  EXPECT_TRUE(Param::ConfereSenhaLiberacao(apoio::kSenhaInstalacao));
  EXPECT_FALSE(Param::ConfereSenhaLiberacao("000000"));
  // Status text and progress bar are given back.
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_EQ(ui::screen().panelText(6), "");
  EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: ")) << ui::screen().panelText(5).toStdString();
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(MesclaTest, MesclarDuasVezesNaoMudaNada) {
  ASSERT_TRUE(Catalogo::Cria_Param());
  const QStringList antes = foto();
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_EQ(foto(), antes);
}

TEST_P(MesclaTest, ValorGuardadoSobreviveEOsTextosVoltam) {
  ASSERT_TRUE(Catalogo::Cria_Param());
  cnnBanco.Execute("update parametros set par_descricao = '0,33', par_coment = 'x', par_seq = 99, par_modulo = 'PAGAR',"
                   " par_obs = null where par_tabela = 4 and par_posicao = '52'");
  cnnBanco.Execute("update parametros set par_descricao = null where par_tabela = 6 and par_posicao = '08'");
  // The mail-merge window stores a chosen document with order 0 and empty tab and help text.
  FuncoesDiv::GravaParametro(0, "35", "/docs/carta.odt", "", "", 0, "", "");
  cnnBanco.Execute("delete from parametros where par_tabela = 9 and par_posicao = '20'");

  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_EQ(valor(4, "52"), "0,33");
  EXPECT_EQ(coluna("par_coment", 4, "52"), "Porcentagem de Juros");
  EXPECT_EQ(coluna("par_seq", 4, "52").toInt(), 25);
  EXPECT_EQ(coluna("par_modulo", 4, "52"), "CAIXA");
  EXPECT_EQ(coluna("par_obs", 4, "52"), "Informe o percentual de juros diários para cobrança");
  EXPECT_TRUE(vb::IsNull(valor(6, "08"))) << "an emptied value is not put back";
  EXPECT_EQ(valor(0, "35"), "/docs/carta.odt");
  EXPECT_EQ(coluna("par_seq", 0, "35").toInt(), 17);
  EXPECT_EQ(coluna("par_modulo", 0, "35"), "GERAL");
  EXPECT_EQ(valor(9, "20"), "AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,PA,PB,PE,PI,RN,RS,RO,RR,SC,SE,TO");
  EXPECT_EQ(conta("par_estacao = ?", {"GERAL"}), 208);
}

TEST_P(MesclaTest, LinhasDeCadaEmpresaFicamComSeusValores) {
  intEmpresa = 1;
  intEstab = 2;
  ASSERT_TRUE(Catalogo::Cria_Param());
  for (const char* p : {"1112", "411", "421", "9112"}) EXPECT_NE(valor(6, p), "<nenhuma>") << p;
  EXPECT_EQ(coluna("par_coment", 6, "1112"), "Complemento do Pedido da empresa 1/2");
  EXPECT_EQ(coluna("par_coment", 6, "411"), "Número da última NF emitida para Empresa 01");
  EXPECT_EQ(valor(8, "21"), "000000");
  EXPECT_EQ(valor(8, "31"), "1");
  cnnBanco.Execute("update parametros set par_descricao = '000123' where par_tabela = 8 and par_posicao = '21'");

  intEmpresa = 2;
  intEstab = 1;
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_EQ(conta("par_tabela = 8 and par_seq in (5, 6)"), 4);
  EXPECT_EQ(valor(8, "21"), "000123");
  EXPECT_EQ(valor(8, "22"), "000000");
  EXPECT_EQ(valor(6, "1121"), "1");
  EXPECT_EQ(Param::LeParametro(Param::ComplementoPedido(1, 2)), "1");
  EXPECT_EQ(conta("par_estacao = ?", {"GERAL"}), 214);
}

TEST_P(MesclaTest, LinhasForaDoCatalogoNaoSaoTocadas) {
  inclui(6, "08", "ESTACAO1", "Daruma", "da estação", "VENDAS", 3);
  inclui(6, "999", "GERAL", "livre", "fora do catálogo", "VENDAS", 7);
  inclui(2, "11", "ESTACAO1", "Laser", "impressora", "", 0);
  inclui(2, "12", "ESTACAO2", "Fiscal", "impressora", "VENDAS", 0);
  const QStringList fora = {"6|08|ESTACAO1|Daruma|da estação|3|VENDAS|obs", "6|999|GERAL|livre|fora do catálogo|7|VENDAS|obs"};

  ASSERT_TRUE(Catalogo::Cria_Param());
  for (const QString& linha : fora) EXPECT_TRUE(foto().contains(linha)) << linha.toStdString();
  EXPECT_EQ(valor(6, "08"), "Afrac");
  EXPECT_EQ(coluna("par_modulo", 2, "11", "ESTACAO1"), "IMPRESSORA");
  EXPECT_EQ(coluna("par_modulo", 2, "12", "ESTACAO2"), "IMPRESSORA");
  EXPECT_EQ(valor(2, "12", "ESTACAO2"), "Fiscal");
}

TEST_P(MesclaTest, SenhaDaInstalacao) {
  // Stored in clear by an older installation: replaced by its hash, the same password.
  inclui(6, "77", "GERAL", "123456");
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_TRUE(crypto::IsPasswordHash(valor(6, "77").toString()));
  EXPECT_TRUE(Param::ConfereSenhaLiberacao("123456"));
  EXPECT_FALSE(Param::ConfereSenhaLiberacao(apoio::kSenhaInstalacao));

  // No initial password set for the installation: the row starts without one.
  cnnBanco.Execute("delete from parametros");
  defineSenhaInstalacao("");
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_TRUE(vb::IsNull(valor(6, "77")));
  EXPECT_FALSE(Param::ConfereSenhaLiberacao(""));
  EXPECT_EQ(conta("par_descricao is null"), 31);

  // Set for the installation as a hash: stored as it is.
  cnnBanco.Execute("delete from parametros");
  const QString hash = crypto::HashPassword("246810");
  defineSenhaInstalacao(hash);
  ASSERT_TRUE(Catalogo::Cria_Param());
  EXPECT_EQ(valor(6, "77"), hash);
  EXPECT_TRUE(Param::ConfereSenhaLiberacao("246810"));
}

TEST_P(MesclaTest, DuasEstacoesAoMesmoTempoNaoDuplicamLinhas) {
  // Another station is in the middle of its merge: it has added 6/08 and not committed yet.
  std::promise<void> pronta;
  QThread* outra = QThread::create([&] {
    db::Connection cn;
    cn.Open(fresh->connectionText());
    cn.BeginTrans();
    cn.LockForUpdate("parametros");
    cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '08', 'GERAL', 'Daruma')");
    pronta.set_value();
    QThread::msleep(300);
    cn.CommitTrans();
  });
  outra->start();
  pronta.get_future().wait();
  const bool ok = Catalogo::Cria_Param();  // waits for the other station, then finds its row
  outra->wait();
  delete outra;
  EXPECT_TRUE(ok);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_EQ(conta("par_estacao = ?", {"GERAL"}), 208);
  EXPECT_EQ(valor(6, "08"), "Daruma");
  EXPECT_EQ(coluna("par_seq", 6, "08").toInt(), 14);
}

TEST_P(MesclaTest, FalhaNoMeioDesfazTudo) {
  // The last catalogue row (6/140) cannot be written.
  cnnBanco.Execute("drop table parametros");
  cnnBanco.Execute(
      "create table parametros (par_tabela smallint not null, par_posicao varchar(20) not null,"
      " par_estacao varchar(50) not null, par_descricao varchar(255), par_coment varchar(255), par_seq smallint,"
      " par_modulo varchar(30), par_obs varchar(2000), primary key (par_tabela, par_posicao, par_estacao),"
      " check (par_posicao <> '140'))");
  inclui(4, "52", "GERAL", "0,33", "x", "PAGAR", 99);
  msgs().answer(ui::OK);
  EXPECT_FALSE(Catalogo::Cria_Param());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível atualizar a tabela de parâmetros!\r"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Erro de parametrização");
  EXPECT_EQ(conta(), 1);
  EXPECT_EQ(coluna("par_coment", 4, "52"), "x");
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_TRUE(root->readFile("erros20260115.log").contains("VeskVendas.FrmParametros.Cria_Param"));
}

TEST_P(MesclaTest, TabelaQueNaoAbreDevolveFalso) {
  cnnBanco.Execute("drop table parametros");
  msgs().answer(ui::OK);
  EXPECT_FALSE(Catalogo::Cria_Param());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível abrir a tabela!"));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

VESK_DB_SUITE(MesclaTest);

}  // namespace
