// The editor's routines without the window: the rows of a tab, the text shown, and the save
// of a value (by its key, supervisor only, the release password hashed).

#include "common/parametros/Catalogo.h"
#include "common/parametros/EdicaoParametros.h"
#include "common/parametros/SenhaLiberacao.h"
#include "platform/crypto/PasswordHash.h"
#include "common/parametros/tests/Apoio.h"

namespace {

using LinhaEdicao = EdicaoParametros::Linha;

class EdicaoTest : public apoio::ParametrosTest {
 protected:
  void SetUp() override {
    apoio::ParametrosTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Catalogo::Cria_Param());
  }
  LinhaEdicao linha(short tabela, const QString& posicao, const QString& estacao = "GERAL") {
    LinhaEdicao l;
    EXPECT_TRUE(EdicaoParametros::LeLinha(tabela, posicao, estacao, l)) << tabela << "/" << posicao.toStdString();
    return l;
  }
};

TEST_P(EdicaoTest, CadaAbaListaSeuModuloPelaOrdem) {
  inclui(6, "08", "ESTACAO1", "Daruma", "da estação", "VENDAS", 14);
  QVector<LinhaEdicao> vendas;
  ASSERT_TRUE(EdicaoParametros::LeModulo("VENDAS", vendas));
  EXPECT_EQ(vendas.size(), 97);
  for (int i = 1; i < vendas.size(); ++i) EXPECT_LE(vendas[i - 1].seq.toInt(), vendas[i].seq.toInt());
  int estacoes = 0;
  for (const LinhaEdicao& l : vendas) estacoes += l.posicao == "08" && l.tabela == 6;
  EXPECT_EQ(estacoes, 2) << "the station's row is listed beside the GERAL row";
  QVector<LinhaEdicao> relatorio;
  ASSERT_TRUE(EdicaoParametros::LeModulo("RELATORIO", relatorio));
  EXPECT_TRUE(relatorio.isEmpty());
  EXPECT_EQ(EdicaoParametros::Abas().size(), 14);
  EXPECT_EQ(EdicaoParametros::IndiceAba("VENDAS"), 7);
  EXPECT_EQ(EdicaoParametros::Abas()[EdicaoParametros::kAbaImpressora].modulo, "IMPRESSORA");
}

TEST_P(EdicaoTest, GravaSoALinhaDaChave) {
  inclui(6, "08", "ESTACAO1", "Afrac");
  ASSERT_TRUE(EdicaoParametros::GravaValor(linha(6, "08", "ESTACAO1"), "Daruma"));
  EXPECT_EQ(valor(6, "08", "ESTACAO1"), "Daruma");
  EXPECT_EQ(valor(6, "08"), "Afrac");
  EXPECT_EQ(coluna("par_coment", 6, "08", "ESTACAO1"), "meu");

  ASSERT_TRUE(EdicaoParametros::GravaValor(linha(6, "08"), ""));
  EXPECT_TRUE(vb::IsNull(valor(6, "08"))) << "an emptied value is stored as Null";
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(EdicaoTest, SoUmSupervisorGrava) {
  blnSupervisor = false;
  msgs().answer(ui::OK);
  EXPECT_FALSE(EdicaoParametros::GravaValor(linha(6, "08"), "Daruma"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Opção disponível apenas para usuários autorizados!");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "autorização de acesso negado");
  EXPECT_EQ(valor(6, "08"), "Afrac");
}

TEST_P(EdicaoTest, LinhaQueSumiuNaoEhGravada) {
  const LinhaEdicao l = linha(6, "08");
  cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '08'");
  msgs().answer(ui::OK);
  EXPECT_FALSE(EdicaoParametros::GravaValor(l, "Daruma"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O parâmetro 6/08 não foi identificado!\rContate o administrador do sistema!");
  EXPECT_EQ(conta("par_tabela = 6 and par_posicao = '08'"), 0);
}

TEST_P(EdicaoTest, SenhaDeLiberacaoNuncaApareceEVaiComoHash) {
  LinhaEdicao senha = linha(6, "77");
  EXPECT_TRUE(EdicaoParametros::Secreto(senha));
  EXPECT_EQ(EdicaoParametros::TextoExibido(senha), "******");
  EXPECT_EQ(EdicaoParametros::TextoParaEditar(senha), "");

  ASSERT_TRUE(EdicaoParametros::GravaValor(senha, "777888"));
  EXPECT_TRUE(crypto::IsPasswordHash(valor(6, "77").toString()));
  EXPECT_TRUE(Param::ConfereSenhaLiberacao("777888"));
  EXPECT_FALSE(Param::ConfereSenhaLiberacao(apoio::kSenhaInstalacao));

  const QVariant antes = valor(6, "77");
  ASSERT_TRUE(EdicaoParametros::GravaValor(senha, "")) << "an empty text keeps the password";
  EXPECT_EQ(valor(6, "77"), antes);

  senha.descricao = vb::Null();
  EXPECT_EQ(EdicaoParametros::TextoExibido(senha), "");
  const LinhaEdicao outra = linha(6, "78");
  EXPECT_FALSE(EdicaoParametros::Secreto(outra));
  EXPECT_EQ(EdicaoParametros::TextoExibido(outra), "Não");
}

VESK_DB_SUITE(EdicaoTest);

}  // namespace
