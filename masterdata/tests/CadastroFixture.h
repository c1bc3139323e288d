#pragma once
// The register windows' tests: the master-data main window, its windows registered, a
// fixed clock, and the seven classification registers described as the tests see them.

#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/tests/ShellFixture.h"
#include "masterdata/BarraCadastros.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/ProgramaCadastros.h"
#include "masterdata/cadastro/CadastroPadrao.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <vector>

namespace cadastrotest {

// What every register's description starts with: the tool that opens it, its window, its table
// and the key, description and flag columns.
struct Descricao {
  const char* ferramenta;
  const char* janela;
  const char* tabela;
  const char* chave;
  const char* descricao;
  const char* flag;
};

// A classification register as its user sees it.
struct Membro : Descricao {
  bool data;         // keeps the day of the change in dat_alteracao
  bool codificado;   // code box locked while a row is shown; flag ticked only for "S"
  const char* caixaChave;
  const char* caixaDescricao;
  int digitos;
  int tamanho;
  const char* contagem;      // caption before the count
  const char* palavra;       // after "Inclusão Tabela " and the other titles
  const char* jaCadastrado;
  const char* naoCadastrado;
  const char* falhaInclusao;
  const char* pergunta;
  const char* referencia;    // a row that refers to code 5 of company 1
  const char* recusa;
  const char* consultaTitulo;
  const char* listaLegenda;
  const char* listaTitulo;

  QString faltaChave() const { return codificado ? "Informe o código." : "Informe o número."; }
  QString titulo(const char* operacao) const { return QString::fromUtf8(operacao) + " Tabela " + QString::fromUtf8(palavra); }
  QString legenda(int n) const { return QString::fromUtf8(contagem) + " - [Registros Atuais: " + QString::number(n) + "]"; }
};

inline const std::vector<Membro>& Membros() {
  static const std::vector<Membro> m = {
      {"btnECDeptos", "frmestDeptos", "departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", true, false,
       "TdbNum", "tdbDescricao", 3, 60, "Cadastro de Departamentos", "departamentos", "Departamento já cadastrado.",
       "Departamento não cadastrado.", "Não foi possível incluir o departamento.", "Confirma Exclusão do Departamento?",
       "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo) values (1, 1, 'A', 5)",
       "Existe(m) produto(s) cadastrado(s) nesse departamento! Exclusão não permitida!", "Departamento",
       "Departamentos", "Departamentos de Produtos"},
      {"btnECClasse", "frmestClasses", "classes", "clas_codigo", "clas_descr", "clas_desabilitado", true, false, "TdbNum",
       "tdbDescricao", 3, 60, "Cadastro de Classes", "classes", "Classe já cadastrada.", "Classe não cadastrada.",
       "Não foi possível incluir a classe.", "Confirma Exclusão da Classe?",
       "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, clas_codigo) values (1, 1, 'A', 5)",
       "Existe(m) produto(s) cadastrado(s) nessa classe! Exclusão não permitida!", "Classe", "Classes",
       "Classes de Produtos"},
      {"btnECSub", "frmestSubClasses", "subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", true, false,
       "TdbNum", "tdbDescricao", 3, 60, "Cadastro de Subclasses", "subclasses", "Subclasse já cadastrada.",
       "Subclasse não cadastrada.", "Não foi possível incluir a subclasse.", "Confirma Exclusão da Subclasse?",
       "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, sub_codigo) values (1, 1, 'A', 5)",
       "Existe(m) produto(s) cadastrado(s) nessa subclasse! Exclusão não permitida!", "Subclasse", "Subclasses",
       "Subclasses de Produtos"},
      {"btnECColecao", "frmestColecao", "colecao", "col_codigo", "col_descr", "cole_desabilitado", true, false,
       "TdbNum", "tdbDescricao", 3, 60, "Cadastro de Coleção", "Coleção", "Coleção já cadastrado.",
       "Coleção não cadastrado.", "Não foi possível incluir a Coleção.", "Confirma Exclusão da Coleção?",
       "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, col_codigo) values (1, 1, 'A', 5)",
       "Existe(m) produto(s) cadastrado(s) nesta coleção! Exclusão não permitida!", "Colecão", "Coleção de Produtos",
       "Coleção de Produtos"},
      {"btncadEspecificacoes", "frmcadEspecificacoes", "especificacoes", "esp_codigo", "esp_descricao",
       "esp_desabilitado", false, true, "tdbEsp_Codigo", "tdbEsp_Descricao", 3, 60, "Cadastro de Espeficicações",
       "Espeficicações", "Código da especificação já cadastrado.", "Especificação não cadastrada.",
       "Não foi possível incluir a especificação.", "Confirma Exclusão da Especificação?",
       "insert into produtos (prod_codigo, esp_codigo) values ('A', 5)",
       "Existe(m) produto(s) cadastrado(s) com esta especificação! Exclusão não permitida!", "Especificação",
       "Relação de Especificações", "Relação de Especificações"},
      {"btncadFabricantes", "frmcadFabricantes", "fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado",
       false, true, "tdbFab_Codigo", "tdbFab_Descricao", 3, 60, "Cadastro de Fabricantes", "Fabricantes",
       "Código de fabricante já cadastrado.", "Fabricante não cadastrado.", "Não foi possível incluir o fabricante.",
       "Confirma Exclusão do Fabricante?",
       "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, fab_codigo) values (1, 1, 'A', 5)",
       "Existe(m) produto(s) cadastrado(s) com este fabricante! Exclusão não permitida!", "Fabricantes",
       "Relação de Fabricantes", "Relação de Fabricantes"},
      {"btncadPrinAtivo", "frmcadPrinAtivo", "principio_ativo", "pri_codigo", "pri_descricao", "pri_desabilitado",
       false, true, "tdbPri_Codigo", "tdbPri_Descricao", 5, 130, "Cadastro de Princípio Ativo", "Princípio Ativo",
       "Código de princípio ativo já cadastrado.", "Princípio ativo não cadastrada.",
       "Não foi possível incluir o princípio ativo.", "Confirma Exclusão do Princípio Ativo?",
       "insert into produtos (prod_codigo, pri_codigo) values ('A', 5)",
       "Existe(m) produto(s) cadastrado(s) com este princípio ativo! Exclusão não permitida!", "Princípio Ativo",
       "Relação de Princípios Ativo", "Relação de Princípios Ativo"},
  };
  return m;
}

class CadastroTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ui::App::setEXEName("VeskCadastros");
    relogio = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
    relogioAntigo = ui::setClock(relogio);
    frmBotoes b(&Cadastros::DesenhaBarra);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&ExecutaBotaoCadastro);
    menu->Form_Load();
    Cadastros::RegistraFormularios();
    intEmpresa = 1;
    intEstab = 1;
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (2, 'Segunda Ltda.', 'Segunda')");
    // Every message is looked at by the test (shown, esperaMensagem, semMensagem).
    msgs().answerAll();
  }
  void TearDown() override {
    ui::setClock(relogioAntigo);
    ShellTest::TearDown();
  }

  // The window `janela`, opened by its tool as the user does.
  template <class T = CadastroPadrao>
  static T* abreJanela(const char* ferramenta, const char* janela) {
    ExecutaBotaoCadastro(QString::fromLatin1(ferramenta));
    auto* w = qobject_cast<T*>(Formularios::Carregada(QString::fromLatin1(janela)));
    EXPECT_NE(w, nullptr) << janela;
    return w;
  }
  // A register described by `d` (a Membro, or a description with `empresa`, `texto` and further
  // columns of its own).
  template <class D>
  CadastroPadrao* abre(const D& d) {
    return abreJanela(d.ferramenta, d.janela);
  }
  void fecha(CadastroPadrao* w) {
    Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    msgs().reset();
    msgs().answerAll();
  }

  // The rows of a register are the company's unless its description says otherwise (`empresa`);
  // a key typed as text (`texto`) is stored as text.
  template <class D>
  static bool daEmpresa(const D& d) {
    if constexpr (requires { d.empresa; }) return d.empresa;
    return true;
  }
  template <class D>
  static QVariant chaveDe(const D& d, int codigo) {
    if constexpr (requires { d.texto; })
      if (d.texto) return QString::number(codigo);
    return codigo;
  }
  // A row of key `codigo`, with the further columns its description fills for that key.
  template <class D>
  void linha(const D& d, int emp, int codigo, const QVariant& descricao, const QVariant& flag = "N") {
    QStringList colunas;
    QVariantList valores;
    if (daEmpresa(d)) {
      colunas << "emp_codigo";
      valores << emp;
    }
    colunas << d.chave << d.descricao << d.flag;
    valores << chaveDe(d, codigo) << descricao << flag;
    if constexpr (requires { d.colunasExtras; }) {
      const QString extras = QString::fromLatin1(d.colunasExtras);
      if (!extras.isEmpty()) {
        colunas << extras.mid(2).split(", ");
        valores << d.valoresExtras(codigo);
      }
    }
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i) marcas << "?";
    cnnBanco.Execute(QString("insert into %1 (%2) values (%3)").arg(d.tabela, colunas.join(", "), marcas.join(", ")),
                     valores);
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, p);
    return rs.Eof() ? QVariant() : rs.value(0);
  }
  template <class D>
  QVariant coluna(const D& d, const char* col, int emp, int codigo) {
    if (!daEmpresa(d))
      return valor(QString("select %1 from %2 where %3 = ?").arg(col, d.tabela, d.chave), {chaveDe(d, codigo)});
    return valor(QString("select %1 from %2 where emp_codigo = ? and %3 = ?").arg(col, d.tabela, d.chave),
                 {emp, chaveDe(d, codigo)});
  }
  template <class D>
  QVariant descricaoDe(const D& d, int emp, int codigo) {
    return coluna(d, d.descricao, emp, codigo);
  }
  template <class D>
  int conta(const D& d) {
    return valor(QString("select count(*) from %1").arg(d.tabela)).toInt();
  }

  // The steps every register of the family takes alike.
  // Row 5 of company 1 shown: its description changed and its flag ticked are saved, the
  // description in capitals.
  template <class D>
  void alteraEMarca(const D& d, CadastroPadrao* w) {
    w->descricao->setText("alterado");
    w->chkDesab->click();
    w->Atualiza();
    semMensagem();
    EXPECT_EQ(descricaoDe(d, 1, 5).toString(), "ALTERADO");
    EXPECT_EQ(coluna(d, d.flag, 1, 5).toString(), "S");
  }
  // Over ALFA, BETA and ALFABETO (keys 1 to 3): key 3 typed finds its row alone.
  static void procuraPelaChave(CadastroPadrao* w) {
    w->Limpar();
    w->chave->setText("3");
    w->Procurar();
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
    EXPECT_EQ(w->descricao->text(), "ALFABETO");
  }
  // The deletion confirmed of a row a reference keeps: the confirmation, then the refusal
  // (second message, left in the list for the caller).
  void excluiEmUso(CadastroPadrao* w, const char* recusa) {
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    w->Excluir();
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[1].text, recusa);
  }
  // The deletion of the last row: the register empty, its count and the key box cleared.
  template <class D>
  void excluiAUltima(const D& d, CadastroPadrao* w) {
    msgs().answer(ui::Yes);
    w->Excluir();
    msgs().shown.clear();
    EXPECT_EQ(conta(d), 0);
    EXPECT_EQ(w->windowTitle(), d.legenda(0));
    EXPECT_TRUE(w->chave->text().isEmpty());
  }
  // Keys 1 to 3 stored, the window opened as the active one and walked through (percorre).
  template <class D>
  void abrePercorrendo(const D& d, CadastroPadrao*& w) {
    for (int i = 1; i <= 3; ++i) linha(d, 1, i, QString("LINHA %1").arg(i));
    w = abre(d);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(objFormAtivo, w);
    percorre(w);
  }
  // On a cleared window F5 and a double click on the key box propose `proximo`.
  static void propoeProximo(CadastroPadrao* w, const char* proximo) {
    w->Limpar();
    QTest::keyClick(w->chave, Qt::Key_F5);
    EXPECT_EQ(w->chave->text(), proximo);
    w->chave->clear();
    QTest::mouseDClick(w->chave, Qt::LeftButton);
    EXPECT_EQ(w->chave->text(), proximo);
  }

  // Types the key and the description into the boxes.
  static void digita(CadastroPadrao* w, const QString& chave, const QString& descricao) {
    w->chave->setText(chave);
    w->descricao->setText(descricao);
  }
  // The one message shown since the last check, and forgets it.
  void esperaMensagem(const QString& texto, int estilo, const QString& titulo) {
    ASSERT_EQ(msgs().shown.size(), 1) << texto.toStdString();
    EXPECT_EQ(msgs().shown[0].text, texto);
    EXPECT_EQ(msgs().shown[0].style, estilo);
    EXPECT_EQ(msgs().shown[0].title, titulo);
    msgs().shown.clear();
  }
  // On a window just opened on keys 1, 2 and 3: each move shows the key it reaches and the
  // navigation mask of that row, the ends included.
  static void percorre(CadastroPadrao* w) {
    const struct {
      void (CadastroPadrao::*move)();
      const char* chave;
      const char* mascara;
    } passos[] = {
        {&CadastroPadrao::Proximo, "2", "SSSS"},  {&CadastroPadrao::Ultimo, "3", "SSNN"},
        {&CadastroPadrao::Proximo, "3", "SSNN"},  {&CadastroPadrao::Anterior, "2", "SSSS"},
        {&CadastroPadrao::Primeiro, "1", "NNSS"}, {&CadastroPadrao::Anterior, "1", "NNSS"},
    };
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNSS");
    for (const auto& p : passos) {
      (w->*p.move)();
      EXPECT_EQ(w->chave->text(), p.chave);
      EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, p.mascara);
    }
  }
  void semMensagem() {
    EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
    msgs().shown.clear();
  }

  std::shared_ptr<ui::FakeClock> relogio;
  std::shared_ptr<ui::Clock> relogioAntigo;
};

}  // namespace cadastrotest
