// The agreement-card window against the SOAP peer: the card replies case by case, the name
// search, the service's failures, the envelope it sent, and what it hands back on close.

#include "authorisers/Autorizadores.h"
#include "authorisers/frmConsultaCartao.h"
#include "common/shell/Formularios.h"
#include "authorisers/tests/CartaoWebFixture.h"
#include "common/relatorio/xaLista.h"
#include "customers/CaixaMascara.h"
#include "common/buscas/frmBuscaWeb.h"
#include "tests/support/kit/RelogioPasso.h"
#include "platform/widgets/ArrayGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace cartaowebtest {

class ConsultaCartaoTest : public CartaoWebTest {
 protected:
  std::unique_ptr<frmConsultaCartao> abre() {
    auto w = std::make_unique<frmConsultaCartao>();
    w->Entrada(entrada());
    w->alvo = &chamador;
    w->show();
    return w;
  }
};

TEST_P(ConsultaCartaoTest, AbreComAEmpresaDaVenda) {
  auto w = abre();
  EXPECT_EQ(w->windowTitle(), "Consulta Cartão na Web");
  EXPECT_EQ(w->cmdEmpresas->count(), 1);
  EXPECT_EQ(w->cmdEmpresas->currentText(), "EMPRESA DOZE");
  EXPECT_EQ(w->tdbCodigo->text(), "12");
  EXPECT_FALSE(w->cmdGravar->isEnabled());
  EXPECT_TRUE(w->tdbCartao->isEnabled());
}

TEST_P(ConsultaCartaoTest, RespostasDoCartao) {
  const QString conecta = QString::fromUtf8("Consulta Web|16|Não foi possível conectar ao servidor.\n\r");
  struct Caso {
    const char* nome;
    QString resposta;
    bool aceito;
    QString mensagem;  // "title|style|text" of the one message, empty: none
  } casos[] = {
      {"liberado", respostaConvenio(), true, ""},
      {"não encontrado", "id_libera=0\nnada", false,
       QString::fromUtf8("Pesquisa na Web|64|Chapa ou número do cartão não encontrados\r\n")},
      {"cartão bloqueado", respostaConvenio({{1, linhaWeb(11, "B")}}), false,
       QString::fromUtf8("Consulta Web|16|Cartão Bloqueado!")},
      {"titular bloqueado", respostaConvenio({{4, linhaWeb(11, "N")}}), false,
       QString::fromUtf8("Consulta Web|16|Títular Bloqueado!")},
      {"outra empresa", respostaConvenio({{7, linhaWeb(9, "13")}}), false,
       QString::fromUtf8("Pesquisa na Web|64|Cartão não pertencente a empresa selecionada.\r\n13 - EMPRESA DOZE")},
      {"empresa de outra administradora", respostaConvenio({{7, linhaWeb(9, "14")}, {10, linhaWeb(10, "OUTRA")}}), false,
       QString::fromUtf8("Pesquisa na Web|64|Cartão não pertencente a empresa selecionada.\r\n14 - OUTRA")},
      {"empresa bloqueada", respostaConvenio({{8, linhaWeb(11, "N")}}), false,
       QString::fromUtf8("Consulta Web|16|Empresa EMPRESA DOZE Bloqueada!")},
      {"sem a linha 22", respostaConvenio({}, 22), false,
       conecta + QString::fromUtf8("Subscrito fora do intervalo (linha 22 da resposta)")},
      {"erro do serviço", "Erro: cartão inválido", false, QString::fromUtf8("Consulta Web|16|Erro: cartão inválido")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cenario->responde("consultacartao", {"987", "S"}, c.resposta);
    auto w = abre();
    w->tdbCartao->setText("987");
    EXPECT_EQ(w->Atualiza(), c.aceito);
    EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_EQ(w->cmdGravar->isEnabled(), c.aceito);
    EXPECT_EQ(w->tdbCartao->isEnabled(), !c.aceito);
    EXPECT_EQ(w->tdbCodigo->text(), "12") << "volta à empresa da venda";
  }
  // What an accepted card shows, with the amounts in the regional format.
  cenario->responde("consultacartao", {"987", "S"}, respostaConvenio({{13, linhaWeb(8, "abc")}, {18, linhaWeb(10, "nota\r")}}));
  auto w = abre();
  w->tdbCartao->setText("987");
  ASSERT_TRUE(w->Atualiza());
  EXPECT_EQ(w->tdbNome->text(), "MARIA DEPENDENTE");
  EXPECT_EQ(w->tdbTitular->text(), "JOSE TITULAR");
  EXPECT_EQ(w->tdbChapa->text(), "4455");
  EXPECT_EQ(w->tdbSituacao->text(), "Liberado");
  EXPECT_EQ(w->tdbLimiteCartao->text(), "0,00");
  EXPECT_EQ(w->tdbGasto->text(), "200,00");
  EXPECT_EQ(w->tdbRestante->text(), "1.034,50");
  EXPECT_EQ(w->tdbObsEmp->text(), "nota\r") << "o retorno de carro fica no valor";
  EXPECT_EQ(w->tdbObsFunc->text(), "obs do func");
  // A card that was not found empties card and name.
  cenario->responde("consultacartao", {"555", "S"}, "id_libera=0");
  auto v = abre();
  v->tdbCartao->setText("555");
  v->tdbNome->setText("X");
  EXPECT_FALSE(v->Atualiza());
  EXPECT_EQ(v->tdbCartao->text(), "");
  EXPECT_EQ(v->tdbNome->text(), "");
  mensagens();
}

TEST_P(ConsultaCartaoTest, ValoresDaResposta) {
  EXPECT_EQ(frmConsultaCartao::FormataValorWeb("1234.5"), "1.234,50");
  EXPECT_EQ(frmConsultaCartao::FormataValorWeb("abc"), "0,00");
  EXPECT_EQ(frmConsultaCartao::FormataValorWeb("12x"), "12,00");
  EXPECT_EQ(frmConsultaCartao::FormataValorWeb(""), "0,00");
}

TEST_P(ConsultaCartaoTest, EnvelopeESaidaDoCampoDoCartao) {
  cenario->responde("consultacartao", {"987", "S"}, respostaConvenio());
  auto w = abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // Leaving an empty card field queries nothing; leaving it with text does.
  w->tdbCartao->setFocus();
  QTest::keyClick(w->tdbCartao, Qt::Key_Tab);
  EXPECT_TRUE(cenario->pedidos().isEmpty());
  w->tdbCartao->setFocus();
  QTest::keyClicks(w->tdbCartao, "987");
  QTest::keyClick(w->tdbCartao, Qt::Key_Return);
  EXPECT_TRUE(cenario->pedidos().isEmpty()) << "Enter não consulta";
  QTest::keyClick(w->tdbCartao, Qt::Key_Tab);
  const auto p = cenario->pedidos();
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].metodo, "consultacartao");
  EXPECT_EQ(p[0].argumentos, QStringList({"987", "S"}));
  EXPECT_TRUE(p[0].envelope.contains("<cartao>987</cartao><tipo>S</tipo>")) << p[0].envelope.toStdString();
  EXPECT_TRUE(w->cmdGravar->isEnabled());
}

TEST_P(ConsultaCartaoTest, FalhasDoServico) {
  struct Caso { const char *cenario, *descricao; };
  for (const Caso& c : {Caso{"falha", "Falha SOAP: Servidor indisponível"}, Caso{"http500", "Erro HTTP 500 do serviço."},
                        Caso{"descricao_ilegivel", "Descrição do serviço ilegível"}}) {
    SCOPED_TRACE(c.cenario);
    testkit::CenarioSoap fixo(c.cenario);
    auto w = abre();
    w->wWebConexao = fixo.endereco();
    w->tdbCartao->setText("987");
    EXPECT_FALSE(w->Atualiza());
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Consulta Web|16|Não foi possível conectar ao servidor.\n\r") +
                                QString::fromUtf8(c.descricao)))
        << m[0].toStdString();
  }
  // The 120000 ms limit runs out on the clock service while the peer holds its reply.
  testkit::CenarioSoap demora("demora");
  auto relogio = std::make_shared<testkit::RelogioPasso>();
  auto antigo = ui::setClock(relogio);
  auto w = abre();
  w->wWebConexao = demora.endereco();
  w->tdbCartao->setText("987");
  EXPECT_FALSE(w->Atualiza());
  ui::setClock(antigo);
  EXPECT_GE(relogio->ticks(), 120000);
  EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8("Consulta Web|16|Não foi possível conectar ao servidor.\n\r"
                                                       "Tempo de espera esgotado (120000 ms) aguardando o serviço.")});
}

// A name record as the service writes it: staff number, titular, card user, card number.
QString registroNome(const QString& chapa, const QString& titular, const QString& usuario, const QString& cartao) {
  return QString(11, QLatin1Char('#')) + chapa.rightJustified(20, QLatin1Char('0')) + titular.leftJustified(44) + "##" +
         usuario.leftJustified(44) + "##" + cartao.leftJustified(20);
}

TEST_P(ConsultaCartaoTest, PesquisaPorNome) {
  cenario->responde("consultacartao", {"123", "S"}, respostaConvenio());
  struct Caso {
    const char* nome;
    QString resposta;
    QString mensagem;
  } casos[] = {
      {"31 zeros", QString(31, QLatin1Char('0')) + "resto",
       QString::fromUtf8("Pesquisa na Web|64|Empresa conveniada não permite pesquisa por nome\r\n12 - EMPRESA DOZE")},
      {"vazia", "", QString::fromUtf8("Pesquisa na Web|64|Titular ou dependentes não encontrados\r\n")},
      {"erro", "Erro: fora", QString::fromUtf8("Consulta Web|16|Não foi possivel conectar ao servidor, tente mais tarde")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cenario->responde("consultaNome", {"ANA", "12", "S"}, c.resposta);
    auto w = abre();
    w->tdbNome->setText("ANA");
    w->AtualizaNome();
    EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    EXPECT_FALSE(w->cmdGravar->isEnabled());
  }
  // One record (shorter than 138 characters): its card without the leading zeros is queried.
  cenario->responde("consultaNome", {"ANA", "12", "S"}, registroNome("7", "JOSE", "ANA", "00000000123").left(137));
  auto w = abre();
  w->tdbNome->setText("ANA");
  w->AtualizaNome();
  EXPECT_EQ(w->tdbCartao->text(), "123");
  EXPECT_TRUE(w->cmdGravar->isEnabled());
  mensagens();
  // Several records: listed, the picked one queried.
  const QString varios = registroNome("7", "JOSE", "ANA", "123") + "\n" + registroNome("8", "PEDRO", "ANA PAULA", "456") + "\n";
  cenario->responde("consultaNome", {"ANA", "12", "S"}, varios);
  cenario->responde("consultacartao", {"456", "S"}, respostaConvenio());
  testkit::modals().script("frmBuscaWeb", [](QWidget& d) {
    auto& b = static_cast<frmBuscaWeb&>(d);
    ASSERT_EQ(b.tdbNomeWeb->model()->rowCount(), 2);
    EXPECT_EQ(xaLista.Value(2, 0).toInt(), 8);
    EXPECT_EQ(xaLista.Value(2, 2).toString(), "PEDRO");
    EXPECT_EQ(xaLista.Value(2, 3).toString(), "ANA PAULA");
    b.tdbNomeWeb->setLinha(2);
    b.Escolhe();
  });
  auto v = abre();
  v->tdbNome->setText("ANA");
  v->AtualizaNome();
  EXPECT_EQ(v->tdbCartao->text(), "456");
  EXPECT_TRUE(v->cmdGravar->isEnabled());
  // A single record of 138 characters without a line feed lists nothing.
  cenario->responde("consultaNome", {"ANA", "12", "S"}, registroNome("7", "JOSE", "ANA", "123") + "xx");
  testkit::modals().script("frmBuscaWeb", [](QWidget& d) {
    EXPECT_EQ(static_cast<frmBuscaWeb&>(d).tdbNomeWeb->model()->rowCount(), 0);
  });
  auto z = abre();
  z->tdbNome->setText("ANA");
  z->AtualizaNome();
  EXPECT_EQ(z->tdbCartao->text(), "");
  EXPECT_FALSE(z->cmdGravar->isEnabled());
}

TEST_P(ConsultaCartaoTest, DevolveOPortadorAoFechar) {
  cenario->responde("consultacartao", {"987", "S"}, respostaConvenio());
  // A holder already registered is handed back at once.
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_tipo_docto, con_cartao, cf_cep, cf_pais) "
                   "values ('529.982.247-25', 'X', 0, '987', 50050000, 'BRASIL')");
  {
    auto w = abre();
    w->tdbCartao->setText("987");
    ASSERT_TRUE(w->Atualiza());
    EXPECT_FALSE(w->tdbNumDocto->isEnabled());
    EXPECT_FALSE(w->fraDocto->isEnabled());
    EXPECT_TRUE(w->optDocto0->isChecked());
    EXPECT_EQ(w->TdbCEP->texto(), "50050-000");
    QTest::keyClick(w.get(), Qt::Key_Escape);
    ASSERT_EQ(chamador.recebidos.size(), 1u);
    const RetornoCartao& r = chamador.recebidos[0];
    EXPECT_EQ(r.wNumCartao, "S987");
    EXPECT_EQ(r.wNumChapa.value_or("nada"), "4455");
    EXPECT_EQ(r.wNomeCartao, "MARIA DEPENDENTE");
    EXPECT_EQ(r.wNumDocto, "529.982.247-25");
  }
  // Not registered, 6/"92" not "S": nothing handed back before the registration.
  cnnBanco.Execute("delete from clifor");
  chamador.recebidos.clear();
  {
    auto w = abre();
    w->tdbCartao->setText("987");
    ASSERT_TRUE(w->Atualiza());
    EXPECT_TRUE(w->tdbNumDocto->isEnabled());
    w->close();
    ASSERT_EQ(chamador.recebidos.size(), 1u);
    EXPECT_EQ(chamador.recebidos[0].wNumDocto, "");
    EXPECT_EQ(chamador.recebidos[0].wNumCartao, "");
    EXPECT_EQ(chamador.recebidos[0].wNumChapa.value_or("nada"), "");
  }
  // F6 returns to Ready.
  auto w = abre();
  w->tdbCartao->setText("987");
  ASSERT_TRUE(w->Atualiza());
  QTest::keyClick(w->cmdGravar, Qt::Key_F6);
  EXPECT_FALSE(w->cmdGravar->isEnabled());
  EXPECT_TRUE(w->tdbCartao->isEnabled());
  EXPECT_EQ(w->tdbNome->text(), "");
}

TEST_P(ConsultaCartaoTest, AbertaPorNomeRecebeAEntradaEOAlvo) {
  Autorizadores::RegistraFormularios();
  cenario->responde("consultacartao", {"987", "S"}, respostaConvenio());
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_tipo_docto, con_cartao) values ('529.982.247-25', 'X', 0, '987')");
  std::unique_ptr<QWidget> janela(Formularios::Cria("frmConsultaCartao"));
  auto* w = qobject_cast<frmConsultaCartao*>(janela.get());
  ASSERT_NE(w, nullptr);
  ASSERT_NE(dynamic_cast<JanelaCartao*>(w), nullptr);
  dynamic_cast<JanelaCartao*>(w)->Prepara(entrada(), &chamador);
  w->show();
  EXPECT_EQ(w->cmdEmpresas->currentText(), "EMPRESA DOZE");
  w->tdbCartao->setText("987");
  ASSERT_TRUE(w->Atualiza());
  w->cmdFechar->click();
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumCartao, "S987");
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, "529.982.247-25");
  std::unique_ptr<QWidget> assoc(Formularios::Cria("frmConsultaCartaoAssoc"));
  EXPECT_NE(dynamic_cast<JanelaCartao*>(assoc.get()), nullptr);
}

VESK_DB_SUITE(ConsultaCartaoTest);

}  // namespace cartaowebtest
