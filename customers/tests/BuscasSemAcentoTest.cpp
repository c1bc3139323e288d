// The searches by name of the registers and their lookups find a name typed without its accents
// or in any case: the register's own search, the product and agreement-company lookups of the
// customer register, the agreement companies' and the cities' lists, the city check of a party,
// the catalogue products of a prescription and the doctors' list.

#include "customers/tests/ClientesFixture.h"

#include "authorisers/AlvoPrescritor.h"
#include "authorisers/farmaciapopular/JanelasFPopular.h"
#include "customers/Buscas.h"
#include "customers/frmVenReceita.h"
#include "platform/widgets/ListGrid.h"
#include "platform/xarray/XArray.h"
#include "tests/support/main/ScriptedModals.h"

#include <functional>

using namespace clientestest;

namespace {

// The name stored, with its accents, in capitals as the registers store names.
const QString kGuardado = QStringLiteral("JOSÉ DA AÇÃO PEREIRA");
// How a cashier types it: without the accents, in small letters, as written.
const char* const kDigitados[] = {"JOSE", "jose", "José", "ACAO", "ação", "da acao p"};

// The first column of every row of a list grid.
QStringList Linhas(const widgets::ListGrid* g, int coluna) {
  QStringList r;
  for (int i = 1; i <= g->RowCount(); ++i) r << g->Celula(i, coluna).toString();
  return r;
}

// The caller of the doctors' list: the prescriber's fields of an authorisation window.
class Prescritor : public AlvoPrescritor {
 public:
  QString nome;
  QString crmPrescritor() const override { return {}; }
  QString nomePrescritor() const override { return nome; }
  void defineNomePrescritor(const QString& n) override { nome = n; }
  void definePrescritor(const QString&, const QString& n, const QString&) override { nome = n; }
};

class BuscasSemAcentoTest : public ClientesTest {
 protected:
  void exec(const QString& sql, const QVariantList& v = {}) { cnnBanco.Execute(sql, v); }
  // The accented name in every register the searches read, beside other names.
  void guarda() {
    cliente(kCpf1, kGuardado, 4);
    cliente(kCpf2, "ANA", 4, 0, {}, kGuardado, "SP");  // the accented name as her city
    cliente("123.456.789-09", "MARIA SILVA", 4);
    exec("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('7891234567895', ?, 'P')", {kGuardado});
    exec("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('P2', 'MARIA GOTAS', 'P')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao) values (1, 1, 70, 'POS 70')");
    exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado) values (7, ?, 70, 'N')", {kGuardado});
    exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado) values (8, 'MARIA LTDA', 70, 'N')");
    exec("insert into cidades (cid_codigo, cid_nome, cid_uf) values (1, ?, 'SP')", {kGuardado});
    exec("insert into cidades (cid_codigo, cid_nome, cid_uf) values (2, 'RECIFE', 'PE')");
    exec("insert into produtos_abcfarma (prod_codigo, prod_descr) values ('7891234567895', ?)", {kGuardado});
    exec("insert into produtos_abcfarma (prod_codigo, prod_descr) values ('7890000000001', 'MARIA GOTAS')");
    exec("insert into medicos (med_codigo, med_nome, med_crm, med_uf) values (1, ?, '1234', 'SP')", {kGuardado});
    exec("insert into medicos (med_codigo, med_nome, med_crm, med_uf) values (2, 'MARIA LIMA', '5678', 'SP')");
  }
  frmccrClientes* registro() { return janela ? janela : abre(); }
  // The column of the register's search result, row by row.
  static QStringList Achados(const char* coluna) {
    QStringList n;
    if (adoRSAux6.isOpen())
      for (adoRSAux6.MoveFirst(); !adoRSAux6.Eof(); adoRSAux6.MoveNext()) n << adoRSAux6.value(coluna).toString();
    return n;
  }
  // Each search: what it found for the text typed (the names it lists, or the one it filled in).
  struct Caso {
    const char* nome;
    std::function<QStringList(BuscasSemAcentoTest&, const QString&)> busca;
  };
  static std::vector<Caso> casos() {
    return {
        {"the register's search by name",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->Limpar();
           w->tdbNome->setText(d);
           w->Procurar();
           return Achados("cf_nome");
         }},
        {"the register's search by city",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->Limpar();
           w->tdbCidade->setText(d);
           w->Procurar();
           return Achados("cf_cidade");
         }},
        {"the register's product lookup by description",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->tdbDCodigo->clear();
           w->tdbDDescricao->setText(d);
           w->tdbDDescricao_Validate();
           return w->tdbDCodigo->text().isEmpty() ? QStringList() : QStringList{w->tdbDDescricao->text()};
         }},
        {"the register's agreement company by name",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->tdbDescConv->clear();
           w->tdbCodConv->setText(d);
           w->tdbCodConv_Enter();
           return w->tdbDescConv->text().isEmpty() ? QStringList() : QStringList{w->tdbDescConv->text()};
         }},
        {"the agreement companies' list",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->tdbCodConv->setText(d);
           w->wTipo_Cons = "N";
           objFormAtivo = w;
           frmccrBuscaConv busca;
           return Linhas(busca.grdProdutos, 1);
         }},
        {"the cities' list",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->tdbCidade->setText(d);
           objFormAtivo = w;
           frmcadBuscaCid busca;
           return Linhas(busca.grdCidades, 1);
         }},
        {"a party's city checked against the city register",
         [](BuscasSemAcentoTest& t, const QString& d) {
           frmccrClientes* w = t.registro();
           w->Tdbpais->setText("BRASIL");
           w->tdbCodCid->clear();
           w->tdbCidade->setText(d);
           w->tdbCidade_Validate();
           return w->tdbCodCid->text() == "1" ? QStringList{w->tdbCidade->text()} : QStringList();
         }},
        {"the catalogue products of a prescription",
         [](BuscasSemAcentoTest&, const QString& d) {
           xarray::XArray itens;
           itens.ReDim(1, 1, 0, 30);
           frmvenBuscaProdReceita busca(&itens, 1, d);
           const QStringList r = Linhas(busca.grdProdutos, 1);
           busca.tdbDescr->setText(d);
           busca.cmdAtualizar_Click();
           EXPECT_EQ(Linhas(busca.grdProdutos, 1), r) << "the list's own search";
           return r;
         }},
        {"the doctors' list",
         [](BuscasSemAcentoTest&, const QString& d) {
           Prescritor alvo;
           alvo.nome = d;
           frmFarmarciaPopularConsMedico lista(&alvo);
           return Linhas(lista.grdMedico, 1);
         }},
    };
  }
};

TEST_P(BuscasSemAcentoTest, UmNomeDigitadoSemAcentoOuEmQualquerCaixaAchaONomeGuardado) {
  guarda();
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    for (const char* d : kDigitados) {
      SCOPED_TRACE(d);
      msgs().reset();
      msgs().answerAll();
      EXPECT_EQ(c.busca(*this, QString::fromUtf8(d)), QStringList{kGuardado});
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    }
    // Nor does it find what the rows do not hold.
    msgs().reset();
    msgs().answerAll();
    EXPECT_TRUE(c.busca(*this, QStringLiteral("zzz")).isEmpty());
  }
  msgs().reset();
  objFormAtivo = janela;
}

VESK_DB_SUITE(BuscasSemAcentoTest);

}  // namespace
