// The company register's CNPJ typed key by key: wrong check digits or no digits at all are
// refused by an include pressed while the box still has the focus; nothing is stored.

#include "RegistrosFixture.h"

#include "masterdata/registros/Empresas.h"

#include <QComboBox>
#include <QTest>

using namespace registrostest;

namespace {

class RecusaCnpj : public RegistrosTest {};

}  // namespace

TEST_P(RecusaCnpj, AnIncludeFromTheCnpjBoxChecksItsDigitsAndStoresNothing) {
  ExecutaBotaoCadastro("btnCadastrosEmpresas");
  auto* w = qobject_cast<frmcadEmpresas*>(Formularios::Carregada("frmcadEmpresas"));
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  const int antes = valor("select count(*) from empresa").toInt();
  const struct {
    const char* teclas;
    const char* mensagem;
  } casos[] = {{"11222333000182", "CNPJ incorreto! Corrija."},
               {"abcdefgh", "CNPJ não pode ser zero."},
               {"1122", "CNPJ incorreto! Corrija."}};
  for (const auto& c : casos) {
    w->Limpar();
    w->chave->setText("7");
    w->descricao->setText("drogaria nova");
    w->tdbRazao->setText("drogaria nova ltda");
    w->tdbEnder->setText("rua um, 1");
    w->tdbCidade->setText("curitiba");
    w->cmbUF->setCurrentText("PR");
    w->tdbCNPJ->setFocus();
    w->tdbCNPJ->home(false);
    QTest::keyClicks(w->tdbCNPJ, QString::fromLatin1(c.teclas));
    w->Incluir();  // the toolbar's include: the box is never left
    ASSERT_FALSE(msgs().shown.isEmpty()) << c.teclas;
    EXPECT_EQ(msgs().shown.last().text, QString::fromUtf8(c.mensagem)) << c.teclas;
    msgs().shown.clear();
    EXPECT_EQ(valor("select count(*) from empresa").toInt(), antes) << c.teclas;
    EXPECT_EQ(w->tdbRazao->text(), "drogaria nova ltda") << "nothing else of the record is lost";
  }
  // The right digits are stored.
  w->tdbCNPJ->clear();
  w->tdbCNPJ->home(false);
  QTest::keyClicks(w->tdbCNPJ, "11222333000181");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select emp_cgc from empresa where emp_codigo = 7").toString(), "11.222.333/0001-81");
}

VESK_DB_SUITE(RecusaCnpj);
