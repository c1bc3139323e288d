// The associate-card window against the SOAP peer: enciphered arguments and replies, the
// status and limit rules, the holder proposed from the reply, the keys of the web key and
// what it hands back.

#include "authorisers/ChaveWeb.h"
#include "authorisers/frmConsultaCartaoAssoc.h"
#include "authorisers/tests/CartaoWebFixture.h"
#include "customers/CaixaMascara.h"
#include "platform/settings/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace cartaowebtest {

class ConsultaCartaoAssocTest : public CartaoWebTest {
 protected:
  std::unique_ptr<frmConsultaCartaoAssoc> abre() {
    auto w = std::make_unique<frmConsultaCartaoAssoc>();
    w->Entrada(entrada());
    w->alvo = &chamador;
    w->show();
    return w;
  }
  // The peer answers the card with the plain reply, enciphered, for these exact arguments.
  void responde(const QString& cartao, const QString& claro, const QString& chave = "QUIRDOBLENSAPVX") {
    cenario->responde("checacartao", {Criptografa("4321"), Criptografa("senha-pos"), Criptografa(cartao), Criptografa(chave)},
                      Criptografa(claro));
  }
};

TEST_P(ConsultaCartaoAssocTest, RespostasDoAssociado) {
  struct Caso {
    const char* nome;
    QString claro;
    bool aceito;
    QString restante;
    QStringList mensagens;
  } casos[] = {
      {"ativo", respostaAssociado(), true, "379,50", {}},
      {"status a minúsculo", respostaAssociado({{9, "a"}}), false, "", {QString::fromUtf8("Consulta Web|16|Cartão Bloqueado!")}},
      {"status A com retorno de carro", respostaAssociado({{9, "A\r"}}), false, "",
       {QString::fromUtf8("Consulta Web|16|Cartão Bloqueado!")}},
      {"limite igual ao gasto", respostaAssociado({{12, "120.5"}}), true, "0,00",
       {QString::fromUtf8("Consulta Web |16|O Limite de compra do associado foi atingido.")}},
      {"limite abaixo do gasto", respostaAssociado({{12, "100"}}), true, "0,00",
       {QString::fromUtf8("Consulta Web |16|O Limite de compra do associado foi atingido.")}},
      {"sem associado", "XX_outra_coisa   = 1", false, "",
       {QString::fromUtf8("Pesquisa na Web|64|Chapa ou número do cartão não encontrados\r\n")}},
      {"erro", "Erro: senha inválida", false, "", {QString::fromUtf8("Consulta Web|16|Erro: senha inválida")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    responde("6001", c.claro);
    auto w = abre();
    w->tdbCartao->setText("6001");
    EXPECT_EQ(w->Atualiza(), c.aceito);
    EXPECT_EQ(mensagens(), c.mensagens);
    EXPECT_EQ(w->cmdGravar->isEnabled(), c.aceito);
    if (c.aceito) {
      EXPECT_EQ(w->tdbRestante->text(), c.restante);
      EXPECT_EQ(w->tdbNome->text(), "ANA ASSOCIADA");
      EXPECT_EQ(w->tdbSituacao->text(), "Liberado");
      EXPECT_EQ(w->tdbempresa->text(), "EMPRESA DOZE");
    }
  }
  // The four arguments went enciphered one by one.
  const auto p = cenario->pedidos();
  ASSERT_FALSE(p.isEmpty());
  EXPECT_EQ(p[0].metodo, "checacartao");
  EXPECT_EQ(p[0].argumentos, QStringList({Criptografa("4321"), Criptografa("senha-pos"), Criptografa("6001"),
                                          Criptografa("QUIRDOBLENSAPVX")}));
  EXPECT_EQ(Descriptografa(p[0].argumentos[2]), "6001");
}

TEST_P(ConsultaCartaoAssocTest, PortadorNovoComDadosDaResposta) {
  parametro92("S");
  responde("6001", respostaAssociado());
  auto w = abre();
  w->tdbCartao->setFocus();
  QTest::keyClicks(w->tdbCartao, "6001");
  QTest::keyClick(w->tdbCartao, Qt::Key_Return);
  EXPECT_TRUE(w->cmdGravar->isEnabled());
  EXPECT_EQ(w->Tdbpais->text(), "BRASIL");
  EXPECT_EQ(w->TdbCEP->texto(), "");
  EXPECT_EQ(w->tdbEnder->text(), "RUA DAS FLORES, 10");
  EXPECT_EQ(w->tdbBairro->text(), "CENTRO");
  EXPECT_EQ(w->tdbCidade->text(), "RECIFE");
  EXPECT_EQ(w->cmbUF->currentText(), "PE");
  EXPECT_EQ(w->tdbNumDocto->texto(), "529.982.247-25");
  EXPECT_TRUE(w->optDocto0->isChecked());
  EXPECT_TRUE(mensagens().isEmpty());
  // Not recorded yet: closing hands nothing back, and wNumChapa is emptied.
  w->close();
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, "");
  EXPECT_EQ(chamador.recebidos[0].wNumChapa.value_or("nada"), "");
}

TEST_P(ConsultaCartaoAssocTest, PortadorCadastradoEDevolvido) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_tipo_docto, con_cartao, cf_pais) "
                   "values ('11.222.333/0001-81', 'X', 1, '0006001', 'BRASIL')");
  responde("6001", respostaAssociado());
  auto w = abre();
  w->tdbCartao->setFocus();
  QTest::keyClicks(w->tdbCartao, "6001");
  QTest::keyClick(w->tdbCartao, Qt::Key_Enter);
  ASSERT_TRUE(w->cmdGravar->isEnabled());
  EXPECT_FALSE(w->tdbNumDocto->isEnabled()) << "cartão comparado como número";
  EXPECT_TRUE(w->optDocto1->isChecked()) << "documento de 18 caracteres";
  QTest::keyClick(w.get(), Qt::Key_Escape);
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  const RetornoCartao& r = chamador.recebidos[0];
  EXPECT_EQ(r.wNumCartao, "6001");
  EXPECT_FALSE(r.wNumChapa.has_value()) << "a chapa do chamador fica como estava";
  EXPECT_EQ(r.wNomeCartao, "ANA ASSOCIADA");
  EXPECT_EQ(r.wNumDocto, "11.222.333/0001-81");
  // The window's size stays in the per-user settings.
  EXPECT_FALSE(settings::GetSetting("Rezeza", "frmConsultaCartaoAssoc", "Width").isEmpty());
}

TEST_P(ConsultaCartaoAssocTest, ChaveWebPelaTecla) {
  auto w = abre();
  msgs().type("NOVACHAVE");
  QTest::keyClick(w->tdbCartao, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  ASSERT_EQ(msgs().inputs.size(), 1);
  EXPECT_EQ(msgs().inputs[0].text, "Digite a nova chave para conexão com a web service");
  EXPECT_EQ(msgs().inputs[0].title, "Configuração de chave do sistema");
  EXPECT_EQ(msgs().inputs[0].style, 1) << "o que se digita não aparece";
  // Stored protected, read back, and used by the next query at once.
  const QString guardada = settings::GetSetting("Rezeza", "frmConsultaCartaoAssoc", "ChaveWeb");
  EXPECT_FALSE(guardada.contains("NOVACHAVE"));
  EXPECT_EQ(ChaveWeb::Le(), "NOVACHAVE");
  responde("6001", respostaAssociado(), "NOVACHAVE");
  w->tdbCartao->setText("6001");
  EXPECT_TRUE(w->Atualiza());
  mensagens();
  // An empty answer changes nothing; a value stored unprotected is taken over.
  msgs().type("");
  QTest::keyClick(w.get(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(ChaveWeb::Le(), "NOVACHAVE");
  settings::SaveSetting("Rezeza", "frmConsultaCartaoAssoc", "ChaveWeb", "ANTIGA");
  EXPECT_EQ(ChaveWeb::Le(), "ANTIGA");
  EXPECT_NE(settings::GetSetting("Rezeza", "frmConsultaCartaoAssoc", "ChaveWeb"), "ANTIGA");
  // Ctrl+Shift+F1 names the window.
  QTest::keyClick(w.get(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(mensagens(), QStringList{"Nome do form e Modulo|64|(frmConsultaCartaoAssoc) / Geral3"});
}

TEST_P(ConsultaCartaoAssocTest, CartaoVazioNaoSeDeixaEEscFecha) {
  auto w = abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->tdbCartao->setFocus();
  QTest::keyClick(w->tdbCartao, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->tdbCartao->hasFocus());
  QTest::keyClicks(w->tdbCartao, "12a3");
  EXPECT_EQ(w->tdbCartao->text(), "123") << "só algarismos";
  QTest::keyClick(w->tdbCartao, Qt::Key_Tab);
  EXPECT_TRUE(cenario->pedidos().isEmpty()) << "sair com texto não consulta";
  w->tdbCartao->clear();
  w->tdbCartao->setFocus();
  QTest::keyClick(w->tdbCartao, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, "");
}

VESK_DB_SUITE(ConsultaCartaoAssocTest);

}  // namespace cartaowebtest
