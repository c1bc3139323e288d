// The card holder's registration shared by both card windows: the field checks, the internal
// document, the clifor insert and update column by column, the customer code, and the
// recording under the numbering lock.

#include "authorisers/frmConsultaCartao.h"
#include "authorisers/frmConsultaCartaoAssoc.h"
#include "authorisers/tests/CartaoWebFixture.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/FormulariosClientes.h"
#include "customers/frmCep.h"
#include "platform/ui/Clock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace cartaowebtest {

class CadastroPortadorTest : public CartaoWebTest {
 protected:
  void SetUp() override {
    CartaoWebTest::SetUp();
    if (IsSkipped()) return;
    cenario->responde("consultacartao", {"987", "S"}, respostaConvenio());
    cenario->responde("checacartao", {Criptografa("4321"), Criptografa("senha-pos"), Criptografa("6001"),
                                      Criptografa("QUIRDOBLENSAPVX")},
                      Criptografa(respostaAssociado()));
  }
  template <class Janela>
  std::unique_ptr<Janela> aceita(const QString& cartao) {
    auto w = std::make_unique<Janela>();
    w->Entrada(entrada());
    w->alvo = &chamador;
    w->show();
    w->tdbCartao->setText(cartao);
    EXPECT_TRUE(w->Atualiza());
    mensagens();
    return w;
  }
  static void preenche(JanelaCartaoWeb& w, const QString& docto = "529.982.247-25") {
    w.optDocto0->setChecked(true);
    w.tdbNumDocto->setTexto(docto);
    w.Tdbpais->setText("Brasil");
    w.TdbCEP->setTexto("50050-000");
    w.tdbEnder->setText("Rua Nova, 5");
    w.tdbBairro->setText("Boa Vista");
    w.tdbCidade->setText("Recife");
    w.cmbUF->setEditText("pe");
  }
};

TEST_P(CadastroPortadorTest, InsereOPortadorColunaAColuna) {
  auto w = aceita<frmConsultaCartao>("987");
  preenche(*w);
  ASSERT_TRUE(w->cmdGravar_Click());
  EXPECT_TRUE(mensagens().isEmpty());
  const QString d = "529.982.247-25";
  struct Col { const char* nome; QVariant valor; } cols[] = {
      {"cf_tipo_docto", 0}, {"cf_nome", "JOSE TITULAR"}, {"cf_ender", "RUA NOVA, 5"}, {"cf_bairro", "BOA VISTA"},
      {"cf_cep", 50050000}, {"cf_cidade", "RECIFE"}, {"cf_uf", "PE"}, {"cf_status", 4}, {"con_cartao", "987"},
      {"cf_observacao", "OBS DO FUNC"}, {"cf_desabilitado", "N"}, {"cf_pais", "BRASIL"}, {"con_codigo", 12},
      {"cf_insest", "."}, {"cf_enquadra", 1}, {"cf_endercob", "RUA NOVA, 5"}, {"cf_cepcob", 50050000},
      {"cf_cidadecob", "RECIFE"}, {"cf_ufcob", "PE"}, {"cf_enderent", "RUA NOVA, 5"}, {"cf_cepent", 50050000},
      {"cf_cidadeent", "RECIFE"}, {"cf_ufent", "PE"}, {"pos_numero", 77}};
  for (const Col& c : cols) EXPECT_EQ(coluna(c.nome, d).toString(), c.valor.toString()) << c.nome;
  EXPECT_DOUBLE_EQ(coluna("cf_limite", d).toDouble(), 1234.5);
  EXPECT_EQ(coluna("cf_datacad", d).toDate(), ui::clock().today());
  for (const char* nulo : {"cf_bairrocob", "cf_bairroent", "cf_codigo", "dat_alteracao"})
    EXPECT_TRUE(coluna(nulo, d).isNull()) << nulo;
  // Recorded and closed: the holder goes back to the caller.
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, d);
  EXPECT_EQ(chamador.recebidos[0].wNumCartao, "S987");
}

TEST_P(CadastroPortadorTest, AtualizaOClienteGuardandoSeuCodigo) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_tipo_docto, cf_status, cf_codigo, cf_observacao, cf_insest, "
                   "cf_enquadra, cf_desabilitado) values ('529.982.247-25', 'VELHO', 0, 2, '00050', 'nota antiga', 'ISENTO', 3, 'S')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_codigo) values ('111.444.777-35', 'OUTRO', '00123')");
  auto w = aceita<frmConsultaCartaoAssoc>("6001");
  preenche(*w);
  ASSERT_TRUE(w->cmdGravar_Click());
  const QString d = "529.982.247-25";
  EXPECT_EQ(coluna("cf_codigo", d).toString(), "00050") << "a atualização guarda o código";
  EXPECT_EQ(coluna("cf_nome", d).toString(), "ANA ASSOCIADA");
  EXPECT_EQ(coluna("cf_bairrocob", d).toString(), "BOA VISTA");
  EXPECT_EQ(coluna("cf_bairroent", d).toString(), "BOA VISTA");
  EXPECT_EQ(coluna("con_cartao", d).toString(), "6001");
  EXPECT_EQ(coluna("dat_alteracao", d).toDate(), ui::clock().today());
  for (auto [c, v] : {std::pair{"cf_status", "2"}, std::pair{"cf_observacao", "nota antiga"}, std::pair{"cf_insest", "ISENTO"},
                      std::pair{"cf_enquadra", "3"}, std::pair{"cf_desabilitado", "S"}, std::pair{"cf_tipo_docto", "0"}})
    EXPECT_EQ(coluna(c, d).toString(), QString::fromUtf8(v)) << c;
  EXPECT_TRUE(coluna("cf_datacad", d).isNull());
}

TEST_P(CadastroPortadorTest, CodigoDoClienteNovo) {
  // No customer code stored at all: the first is 1, filled to the width.
  {
    auto w = aceita<frmConsultaCartaoAssoc>("6001");
    preenche(*w);
    ASSERT_TRUE(w->cmdGravar_Click());
    EXPECT_EQ(coluna("cf_codigo", "529.982.247-25").toString(), "00001");
    EXPECT_TRUE(coluna("cf_observacao", "529.982.247-25").isNull());
  }
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_codigo) values ('x1', 'OUTRO', '00123')");
  // An updated customer without a code gets the next one.
  cnnBanco.Execute("update clifor set cf_codigo = null where cf_docto = '529.982.247-25'");
  auto w = aceita<frmConsultaCartaoAssoc>("6001");
  preenche(*w);
  ASSERT_TRUE(w->cmdGravar_Click());
  EXPECT_EQ(coluna("cf_codigo", "529.982.247-25").toString(), "00124");
}

TEST_P(CadastroPortadorTest, CepEEmpresaVaziosSaoNulos) {
  auto w = aceita<frmConsultaCartao>("987");
  preenche(*w);
  w->Tdbpais->setText("Argentina");
  w->Tdbpais_Validate();
  w->TdbCEP->clear();
  w->tdbCodigo->clear();
  ASSERT_TRUE(w->cmdGravar_Click());
  EXPECT_TRUE(coluna("cf_cep", "529.982.247-25").isNull());
  EXPECT_TRUE(coluna("con_codigo", "529.982.247-25").isNull()) << "empresa vazia";
  EXPECT_TRUE(coluna("cf_cepcob", "529.982.247-25").isNull());
  EXPECT_EQ(w->TdbCEP->mascara(), "99999999");
}

TEST_P(CadastroPortadorTest, ConsisteCampo) {
  struct Caso {
    const char* nome;
    std::function<void(JanelaCartaoWeb&)> muda;
    QString mensagem;
  } casos[] = {
      {"documento zero", [](JanelaCartaoWeb& w) { w.tdbNumDocto->setTexto("000.000.000-00"); }, "Documento não pode ser zero."},
      {"CPF errado", [](JanelaCartaoWeb& w) { w.tdbNumDocto->setTexto("529.982.247-26"); }, "CPF inválido! Corrija!"},
      {"CPF como CNPJ", [](JanelaCartaoWeb& w) { w.optDocto1->setChecked(true); w.tdbNumDocto->setTexto("52998224725"); },
       "CNPJ inválido! Corrija!"},
      {"país em branco", [](JanelaCartaoWeb& w) { w.Tdbpais->setText("  "); }, "País não pode ser em branco."},
      {"endereço em branco", [](JanelaCartaoWeb& w) { w.tdbEnder->setText(""); }, "Endereço não pode ser em branco."},
      {"CEP curto no brasil", [](JanelaCartaoWeb& w) { w.Tdbpais->setText(" brasil "); w.TdbCEP->setTexto("5005000"); },
       "CEP não pode ter menos de 8 (oito) algarismos."},
      {"cidade em branco", [](JanelaCartaoWeb& w) { w.tdbCidade->setText(" "); }, "Cidade não pode ser em branco."},
      {"nome em branco", [](JanelaCartaoWeb& w) { w.tdbNome->setText(""); }, "Nome não pode ser em branco."},
      {"outro país com CEP de 4", [](JanelaCartaoWeb& w) { w.Tdbpais->setText("Chile"); w.TdbCEP->setTexto("1234"); }, ""},
  };
  auto w = aceita<frmConsultaCartao>("987");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    preenche(*w);
    w->tdbNome->setText("MARIA");
    c.muda(*w);
    EXPECT_EQ(w->consisteCampo(), c.mensagem.isEmpty());
    EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{"Consistência|64|" + c.mensagem});
  }
  EXPECT_EQ(clientes(), 0);
}

TEST_P(CadastroPortadorTest, DocumentoInterno) {
  parametro92("S");
  // None yet: the first; the placeholders of the agreement window.
  auto w = aceita<frmConsultaCartao>("987");
  EXPECT_EQ(w->tdbNumDocto->texto(), "000.000.000-01");
  EXPECT_EQ(w->Tdbpais->text(), ".");
  EXPECT_EQ(w->TdbCEP->texto(), "11111-111");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('000.000.099-99', 'A')");
  w->GeraDoctoInterno();
  EXPECT_EQ(w->tdbNumDocto->texto(), "000.000.100-00");
  w->optDocto1->setChecked(true);
  w->GeraDoctoInterno();
  EXPECT_EQ(w->tdbNumDocto->valor(), "00000010000") << "Jurídica: nada muda";
  // After 000.000.999-99 the draw is refused with a message, and the field stays.
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('000.000.999-99', 'B')");
  w->optDocto0->setChecked(true);
  w->tdbNumDocto->setTexto("000.000.100-00");
  w->GeraDoctoInterno();
  EXPECT_EQ(w->tdbNumDocto->texto(), "000.000.100-00");
  const QStringList m = mensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains("000.000.999-99")) << m[0].toStdString();
}

// The user's gesture for the next internal document: a double-click on the document box.
TEST_P(CadastroPortadorTest, DuploCliqueNoDocumentoPedeONumeroInterno) {
  parametro92("N");
  auto w = aceita<frmConsultaCartao>("987");
  ASSERT_TRUE(w->tdbNumDocto->isEnabled());
  EXPECT_TRUE(w->tdbNumDocto->vazia());
  w->optDocto0->setChecked(true);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('000.000.123-45', 'A')");
  QTest::mouseDClick(w->tdbNumDocto, Qt::LeftButton);
  EXPECT_EQ(w->tdbNumDocto->texto(), "000.000.123-46");
  // a box the window has disabled asks for nothing
  w->tdbNumDocto->setTexto("111.444.777-35");
  w->tdbNumDocto->setEnabled(false);
  QTest::mouseDClick(w->tdbNumDocto, Qt::LeftButton);
  EXPECT_EQ(w->tdbNumDocto->texto(), "111.444.777-35");
  EXPECT_TRUE(mensagens().isEmpty());
}

TEST_P(CadastroPortadorTest, DocumentoInternoTomadoPorOutraEstacaoESorteadoDeNovo) {
  parametro92("S");
  auto w = aceita<frmConsultaCartao>("987");
  ASSERT_EQ(w->tdbNumDocto->texto(), "000.000.000-01");
  // Another station records the same internal document for another card meanwhile.
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, con_cartao) values ('000.000.000-01', 'OUTRO', '555')");
  ASSERT_TRUE(w->cmdGravar_Click());
  EXPECT_EQ(coluna("cf_nome", "000.000.000-01").toString(), "OUTRO") << "o outro cliente fica intacto";
  EXPECT_EQ(coluna("con_cartao", "000.000.000-02").toString(), "987");
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, "000.000.000-02");
}

TEST_P(CadastroPortadorTest, FalhaNaGravacao) {
  auto w = aceita<frmConsultaCartao>("987");
  preenche(*w);
  w->tdbLimiteCartao->setText("abc");
  EXPECT_FALSE(w->cmdGravar_Click());
  EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8("ConsultaCartão|64|Não foi possível Incluir o Cliente!")});
  EXPECT_EQ(clientes(), 0);
  EXPECT_TRUE(w->isVisible());
  auto a = aceita<frmConsultaCartaoAssoc>("6001");
  preenche(*a);
  a->tdbLimiteCartao->setText("");
  EXPECT_FALSE(a->cmdGravar_Click());
  const QStringList m = mensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("ConsultaCartão|64|Não foi possível Incluir o Cliente!\n\rTipos incompatíveis")))
      << m[0].toStdString();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(CadastroPortadorTest, BuscaDeCepPelaTeclaDaJanela) {
  Clientes::RegistraFormularios(true);
  auto importa = [](const char* uf) {
    testkit::modals().script("frmCep", [uf](QWidget& d) {
      auto& cep = static_cast<frmCep&>(d);
      cep.TdbCEP->setTexto("50050000");
      cep.tdbCidade->setText("Recife");
      cep.tdbEnder->setText("Rua da Aurora");
      cep.tdbBairro->setText("Boa Vista");
      cep.tdbuf->setText(QString::fromLatin1(uf));
      cep.cmdImportar->click();
    });
  };
  // F1 in the agreement window, F2 in the associate window.
  auto w = aceita<frmConsultaCartao>("987");
  w->Tdbpais->setText("Chile");
  w->Tdbpais_Validate();
  importa("PE");
  QTest::keyClick(w->tdbNome, Qt::Key_F1);
  EXPECT_EQ(w->tdbEnder->text(), "Rua da Aurora");
  EXPECT_EQ(w->tdbCidade->text(), "Recife");
  EXPECT_EQ(w->TdbCEP->texto(), "50050-000");
  EXPECT_EQ(w->Tdbpais->text(), "Brasil");
  EXPECT_EQ(w->cmbUF->currentText(), "PE");
  preenche(*w);
  auto a = aceita<frmConsultaCartaoAssoc>("6001");
  importa("XX");
  QTest::keyClick(a->tdbNome, Qt::Key_F2);
  EXPECT_EQ(a->cmbUF->currentText(), "XX") << "uma sigla fora da lista fica como texto";
  EXPECT_TRUE(mensagens().isEmpty());
  // A cancelled lookup changes nothing.
  testkit::modals().script("frmCep", [](QWidget& d) { static_cast<frmCep&>(d).cmdVoltar->click(); });
  a->tdbEnder->setText("FICA");
  QTest::keyClick(a->tdbNome, Qt::Key_F2);
  EXPECT_EQ(a->tdbEnder->text(), "FICA");
  // A state of three letters is refused with the two-letter message and stays as typed.
  a->cmbUF->setEditText("PER");
  EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8("Pesquisa na Web.|64|Informe somente a sigla do Estado, com dois digitos")});
  EXPECT_EQ(a->cmbUF->currentText(), "PER");
}

VESK_DB_SUITE(CadastroPortadorTest);

}  // namespace cartaowebtest
