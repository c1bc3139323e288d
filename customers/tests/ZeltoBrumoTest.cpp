// The customer/supplier selector: choosing by document, code, name and document digits,
// the status range, the pick list, and the buyer typed without registration.

#include "customers/tests/ClientesFixture.h"

#include "customers/ZeltoBrumo.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QSignalSpy>
#include <QTest>

using namespace clientestest;

namespace {

class ZeltoBrumoTest : public ClientesTest {
 protected:
  void SetUp() override {
    ClientesTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cliente("529.982.247-25", "ANA MARIA", 4, 0, "00010", "RECIFE", "PE");
    cliente("111.444.777-35", "MARIANA SOUZA", 5, 0, "00011", "OLINDA", "PE");
    cliente("11.222.333/0001-81", "DISTRIBUIDORA MARIA", 0, 1, "00012", "CARUARU", "PE");
    cnnBanco.Execute("update clifor set cf_bairro = 'BOA VISTA', cf_fone = '33334444', cf_insest = '123' "
                     "where cf_docto = '529.982.247-25'");
    sel.setObjectName("ucsCliFor");
    sel.setConex(&cnnBanco);
  }
  ZeltoBrumo sel;
};

TEST_P(ZeltoBrumoTest, AssigningTheDocumentChoosesAndEveryAssignmentRaisesTheEventOnce) {
  QSignalSpy escolhas(&sel, &ZeltoBrumo::Selecionado);
  sel.setDocto("529.982.247-25");
  EXPECT_EQ(escolhas.count(), 1);
  EXPECT_EQ(sel.Docto(), "529.982.247-25");
  EXPECT_EQ(sel.Nome(), "ANA MARIA");
  EXPECT_EQ(sel.Codigo(), "00010");
  EXPECT_EQ(sel.Endereco(), "RUA A, 1");
  EXPECT_EQ(sel.Bairro(), "BOA VISTA");
  EXPECT_EQ(sel.Cidade(), "RECIFE");
  EXPECT_EQ(sel.UF(), "PE");
  EXPECT_EQ(sel.Fone(), "33334444");
  EXPECT_EQ(sel.InscEst(), "123");
  EXPECT_EQ(sel.Cep(), 5010000);
  EXPECT_EQ(sel.txtCep->text(), "05010-000");
  // Empty and "0" both choose none and take the party's data with it.
  for (const char* nenhum : {"", "0"}) {
    sel.setDocto("529.982.247-25");
    escolhas.clear();
    sel.setDocto(QString::fromLatin1(nenhum));
    EXPECT_EQ(escolhas.count(), 1) << nenhum;
    EXPECT_EQ(sel.Docto(), "") << nenhum;
    EXPECT_EQ(sel.Nome(), "") << nenhum;
    EXPECT_EQ(sel.Codigo(), "") << nenhum;
    EXPECT_EQ(sel.Cep(), 0) << nenhum;
  }
  // A document without a row is kept as given, nothing loaded.
  sel.setDocto("529.982.247-25");
  escolhas.clear();
  sel.setDocto("999.888.777-66");
  EXPECT_EQ(escolhas.count(), 1);
  EXPECT_EQ(sel.Docto(), "999.888.777-66");
  EXPECT_EQ(sel.Nome(), "");
  semMensagem();
}

TEST_P(ZeltoBrumoTest, TheCodeChoosesItsPartyAndZeroDropsIt) {
  QSignalSpy escolhas(&sel, &ZeltoBrumo::Selecionado);
  sel.setCodigo("00011");
  EXPECT_EQ(escolhas.count(), 1);
  EXPECT_EQ(sel.Docto(), "111.444.777-35");
  sel.setCodigo("0");
  EXPECT_EQ(sel.Docto(), "");
  EXPECT_EQ(sel.Nome(), "");
  EXPECT_EQ(sel.Codigo(), "");
  EXPECT_EQ(escolhas.count(), 1);
  // Enter in the code box looks the code up within the status range.
  sel.setFaixaStatus(2, std::nullopt);
  sel.txtCodigo->setText("00012");
  msgs().answer(1);
  QTest::keyClick(sel.txtCodigo, Qt::Key_Return);
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  EXPECT_EQ(sel.Docto(), "");
  sel.txtCodigo->setText("00010");
  QTest::keyClick(sel.txtCodigo, Qt::Key_Return);
  EXPECT_EQ(sel.Docto(), "529.982.247-25");
  EXPECT_EQ(escolhas.count(), 2);
}

TEST_P(ZeltoBrumoTest, TheFinderMatchesNamePartsAndDocumentDigitsWithinTheStatusRange) {
  struct Caso {
    const char* texto;
    std::optional<int> minimo, maximo;
    QStringList documentos;  // in name order
  };
  const Caso casos[] = {
      {"maria", std::nullopt, std::nullopt, {"529.982.247-25", "11.222.333/0001-81", "111.444.777-35"}},
      {"maria", 2, std::nullopt, {"529.982.247-25", "111.444.777-35"}},
      {"maria", std::nullopt, 3, {"11.222.333/0001-81"}},
      {"maria", 4, 4, {"529.982.247-25"}},
      {"52998224725", std::nullopt, std::nullopt, {"529.982.247-25"}},
      {"529.982", std::nullopt, std::nullopt, {"529.982.247-25"}},
      {"11", std::nullopt, std::nullopt, {"11.222.333/0001-81", "111.444.777-35"}},
      {"11222333000181", std::nullopt, std::nullopt, {"11.222.333/0001-81"}},
      {"JOSE", std::nullopt, std::nullopt, {}},
  };
  for (const Caso& c : casos) {
    sel.setFaixaStatus(c.minimo, c.maximo);
    db::Recordset rs;
    ASSERT_TRUE(sel.Procura(QString::fromLatin1(c.texto), rs)) << c.texto;
    QStringList achados;
    for (; !rs.Eof(); rs.MoveNext()) achados << rs.value("cf_docto").toString();
    EXPECT_EQ(achados, c.documentos) << c.texto;
  }
  semMensagem();
}

TEST_P(ZeltoBrumoTest, TheDesignConditionLimitsTheFinderLikeAStatusRange) {
  EXPECT_EQ(sel.tabela(), "clifor");
  EXPECT_TRUE(sel.condicao().isEmpty());
  sel.setCondicao(" cf_status >= 2");
  db::Recordset rs;
  ASSERT_TRUE(sel.Procura("maria", rs));
  QStringList achados;
  for (; !rs.Eof(); rs.MoveNext()) achados << rs.value("cf_docto").toString();
  EXPECT_EQ(achados, (QStringList{"529.982.247-25", "111.444.777-35"}));
  semMensagem();
}

TEST_P(ZeltoBrumoTest, EnterChoosesOneMatchAtOnceAndOffersSeveralInThePickList) {
  QSignalSpy escolhas(&sel, &ZeltoBrumo::Selecionado);
  QTest::keyClicks(sel.txtDocto, "111.444");
  QTest::keyClick(sel.txtDocto, Qt::Key_Return);
  EXPECT_EQ(escolhas.count(), 1);
  EXPECT_EQ(sel.Nome(), "MARIANA SOUZA");
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
  // Typing over the chosen party drops it; Enter offers the three Marias, the second is taken.
  sel.txtNome->selectAll();
  QTest::keyClicks(sel.txtNome, "maria");
  EXPECT_EQ(sel.Docto(), "");
  EXPECT_EQ(sel.Cidade(), "");
  testkit::modals().script("frmBuscaCliFor", [](QWidget& w) {
    auto* g = w.findChild<widgets::ListGrid*>("grdCliFor");
    ASSERT_EQ(g->RowCount(), 3);
    g->MoveNext();
    QTest::keyClick(g, Qt::Key_Return);
  });
  QTest::keyClick(sel.txtNome, Qt::Key_Return);
  EXPECT_EQ(escolhas.count(), 2);
  EXPECT_EQ(sel.Docto(), "11.222.333/0001-81");
  // Leaving the pick list without a choice keeps the party.
  testkit::modals().script("frmBuscaCliFor", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  EXPECT_FALSE(sel.Busca("maria"));
  EXPECT_EQ(sel.Docto(), "11.222.333/0001-81");
  EXPECT_EQ(escolhas.count(), 2);
  // Nothing found: the user is told, unless a buyer may be typed.
  msgs().answer(1);
  EXPECT_FALSE(sel.Busca("JOSE"));
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  sel.setSemcadastro(true);
  EXPECT_FALSE(sel.Busca("JOSE"));
  semMensagem();
}

TEST_P(ZeltoBrumoTest, ABuyerWithoutRegistrationKeepsItsTextsUnderAnEmptyDocument) {
  sel.setSemcadastro(true);
  sel.setDocto("529.982.247-25");
  EXPECT_TRUE(sel.txtEndereco->isReadOnly());
  // A stored buyer's texts, then its empty document: the texts stay and the party is gone.
  sel.setCep(50100000);
  sel.setBairro("CENTRO");
  sel.setCidade("RECIFE");
  sel.setCNPJ("123.456.789-09");
  sel.setEndereco("RUA NOVA, 5");
  sel.setFone("3222");
  sel.setInscEst("RG 99");
  sel.setNome("JOSE AVULSO");
  sel.setUF("PE");
  QSignalSpy escolhas(&sel, &ZeltoBrumo::Selecionado);
  sel.setDocto("");
  EXPECT_EQ(escolhas.count(), 1);
  EXPECT_EQ(sel.Docto(), "");
  EXPECT_EQ(sel.Nome(), "JOSE AVULSO");
  EXPECT_EQ(sel.CNPJ(), "123.456.789-09");
  EXPECT_EQ(sel.Cep(), 50100000);
  EXPECT_EQ(sel.Endereco(), "RUA NOVA, 5");
  EXPECT_EQ(sel.Bairro(), "CENTRO");
  EXPECT_EQ(sel.InscEst(), "RG 99");
  EXPECT_FALSE(sel.txtEndereco->isReadOnly());
  // A registered document written last loads its party over the texts.
  sel.setNome("OUTRO");
  sel.setDocto("111.444.777-35");
  EXPECT_EQ(sel.Nome(), "MARIANA SOUZA");
  EXPECT_EQ(sel.Endereco(), "RUA A, 1");
  // The clear of a window: code 0 and every text empty.
  sel.Limpa();
  EXPECT_EQ(sel.Docto(), "");
  EXPECT_EQ(sel.Nome(), "");
  EXPECT_EQ(sel.Cep(), 0);
  // The properties are reachable by name, as the windows that clear it by name use them.
  sel.setProperty("Docto", "529.982.247-25");
  EXPECT_EQ(sel.property("Nome").toString(), "ANA MARIA");
  sel.setProperty("Tag", "Display");
  EXPECT_EQ(sel.Tag(), "Display");
  semMensagem();
}

VESK_DB_SUITE(ZeltoBrumoTest);

}  // namespace
