#include "masterdata/classificacao/Classificacao.h"

#include "masterdata/cadastro/ListasCadastro.h"

#include "common/shell/Formularios.h"
#include "masterdata/RegrasExclusao.h"

namespace Classificacao {

using Cadastro::ColunaLista;
using Cadastro::DesenhoLista;
using Cadastro::LinhaExclusao;
using Cadastro::Membro;

namespace {

// What a member says of itself.
struct Proprio {
  const char* janela;
  const char* legenda;
  const char* tituloContagem;
  const char* tabela;          // as the statements name it
  const char* tabelaTitulos;   // as the message titles name it
  const char* prefixo;         // of the key and description columns ("dep" -> dep_codigo)
  const char* sufixoDescricao; // "descr" or "descricao"
  const char* colunaDesabilitado;
  const char* incluirRecusa;
  const char* atualizarRecusa;
  const char* incluirFalha;
  const char* perguntaExclusao;
  const char* consultaTitulo;
  const char* consultaLayout;
  const char* lista;
  const char* listaTitulo;
  const char* listaLegenda;
  int altura;  // twips
  bool (*regra)(const QString& empresa, const QString& codigo);
};

QString u(const char* s) { return QString::fromUtf8(s); }

Membro base(const Proprio& p) {
  Membro m;
  m.janela = u(p.janela);
  m.legenda = u(p.legenda);
  m.tituloContagem = u(p.tituloContagem);
  m.tamanho = QSize(6975, p.altura);
  m.tabela = u(p.tabela);
  m.colunaChave = u(p.prefixo) + QStringLiteral("_codigo");
  m.colunaDescricao = u(p.prefixo) + QLatin1Char('_') + u(p.sufixoDescricao);
  m.colunaDesabilitado = u(p.colunaDesabilitado);
  m.textos.incluirRecusa = u(p.incluirRecusa);
  m.textos.atualizarRecusa = u(p.atualizarRecusa);
  m.textos.incluirFalha = u(p.incluirFalha);
  m.textos.perguntaExclusao = u(p.perguntaExclusao);
  Cadastro::TitulosTabela(m.textos, u(p.tabelaTitulos));
  m.consultaTitulo = u(p.consultaTitulo);
  m.consultaLayout = u(p.consultaLayout);
  m.lista = Cadastro::ListaCadastro(u(p.lista));
  const auto regra = p.regra;
  m.exclusao = [regra](const LinhaExclusao& l) { return regra(l.empresa, l.codigo); };
  return m;
}

// Departments, classes, subclasses and collections: a number, a description of 60, the
// flag ticked for anything but "N", the day of the change; a list of code and description.
Membro numerado(const Proprio& p, double, double) {
  Membro m = base(p);
  m.colunaData = QStringLiteral("dat_alteracao");
  return m;
}

// Especificações, manufacturers and active ingredients: a code locked while a stored row is
// shown, no change date, the flag ticked only for "S"; the wider list with the flag.
Membro codificado(const Proprio& p, const char* caixa, int digitos, int tamanho, double) {
  Membro m = base(p);
  m.regraDesabilitado = Cadastro::RegraDesabilitado::MarcadoSoS;
  m.travaChave = true;
  m.caixaChave = QStringLiteral("tdb") + u(caixa) + QStringLiteral("_Codigo");
  m.caixaDescricao = QStringLiteral("tdb") + u(caixa) + QStringLiteral("_Descricao");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = digitos;
  m.tamanhoDescricao = tamanho;
  m.legendaDesabilitado = QStringLiteral("Desabilitado");
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Informe o código.");
  return m;
}

}  // namespace

Membro Departamentos() {
  return numerado({"frmestDeptos", "Cadastro de Departamentos", "Cadastro de Departamentos", "departamentos",
                   "departamentos", "dep", "descr", "dep_desabilitado", "Departamento já cadastrado.",
                   "Departamento não cadastrado.", "Não foi possível incluir o departamento.",
                   "Confirma Exclusão do Departamento?", "Departamento", "departamentos", "acrDeptos",
                   "Departamentos de Produtos", "Departamentos", 1440, &Regras_Estoque::rgr_excl_dep},
                  9641, 7800);
}

Membro Classes() {
  return numerado({"frmestClasses", "Cadastro de Classes de Produtos", "Cadastro de Classes", "classes", "classes",
                   "clas", "descr", "clas_desabilitado", "Classe já cadastrada.", "Classe não cadastrada.",
                   "Não foi possível incluir a classe.", "Confirma Exclusão da Classe?", "Classe", "classes",
                   "acrClasses", "Classes de Produtos", "Classes", 1545, &Regras_Estoque::rgr_excl_clas},
                  9510, 7747);
}

Membro Subclasses() {
  return numerado({"frmestSubClasses", "Cadastro de Subclasses de Produtos", "Cadastro de Subclasses", "subclasses",
                   "subclasses", "sub", "descr", "sub_desabilitado", "Subclasse já cadastrada.",
                   "Subclasse não cadastrada.", "Não foi possível incluir a subclasse.",
                   "Confirma Exclusão da Subclasse?", "Subclasse", "subclasses", "acrSubclasses",
                   "Subclasses de Produtos", "Subclasses", 1455, &Regras_Estoque::rgr_excl_sub},
                  9465, 7807);
}

Membro Colecoes() {
  // The flag is cole_desabilitado while the other columns are col_.
  Membro m = numerado({"frmestColecao", "Cadastro de Coleções", "Cadastro de Coleção", "Colecao", "Coleção", "Col",
                       "descr", "cole_desabilitado", "Coleção já cadastrado.", "Coleção não cadastrado.",
                       "Não foi possível incluir a Coleção.", "Confirma Exclusão da Coleção?", "Colecão", "Colecao",
                       "acrColecao", "Coleção de Produtos", "Coleção de Produtos", 1485, &Regras_Estoque::rgr_excl_Col},
                      9641, 7800);
  m.tabelaProximo = QStringLiteral("colecao");
  return m;
}

Membro Especificacoes() {
  return codificado({"frmcadEspecificacoes", "Cadastro de Especificações", "Cadastro de Espeficicações",
                     "ESPECIFICACOES", "Espeficicações", "esp", "descricao", "esp_desabilitado",
                     "Código da especificação já cadastrado.", "Especificação não cadastrada.",
                     "Não foi possível incluir a especificação.", "Confirma Exclusão da Especificação?",
                     "Especificação", "farmaEspecificacoes", "acrEspecificacoes", "Relação de Especificações",
                     "Relação de Especificações", 1485, &Regras_Cadastro::rgr_excl_especificacoes},
                    "Esp", 3, 60, 4350);
}

Membro Fabricantes() {
  return codificado({"frmcadFabricantes", "Cadastro de Fabricantes", "Cadastro de Fabricantes", "FABRICANTES",
                     "Fabricantes", "fab", "descricao", "fab_desabilitado", "Código de fabricante já cadastrado.",
                     "Fabricante não cadastrado.", "Não foi possível incluir o fabricante.",
                     "Confirma Exclusão do Fabricante?", "Fabricantes", "farmaFabricantes", "acrFabricantes",
                     "Relação de Fabricantes", "Relação de Fabricantes", 1485, &Regras_Cadastro::rgr_excl_fabricantes},
                    "Fab", 3, 60, 4335);
}

Membro PrincipiosAtivos() {
  return codificado({"frmcadPrinAtivo", "Cadastro de Princípio Ativo", "Cadastro de Princípio Ativo",
                     "PRINCIPIO_ATIVO", "Princípio Ativo", "pri", "descricao", "pri_desabilitado",
                     "Código de princípio ativo já cadastrado.", "Princípio ativo não cadastrada.",
                     "Não foi possível incluir o princípio ativo.", "Confirma Exclusão do Princípio Ativo?",
                     "Princípio Ativo", "farmaPrinAtivo", "acrPrinAtivo", "Relação de Princípios Ativo",
                     "Relação de Princípios Ativo", 1485, &Regras_Cadastro::rgr_excl_prinAtivo},
                    "Pri", 5, 130, 4350);
}

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmestDeptos"), &CadastroPadrao::Carrega<frmestDeptos>);
  Formularios::Registra(QStringLiteral("frmestClasses"), &CadastroPadrao::Carrega<frmestClasses>);
  Formularios::Registra(QStringLiteral("frmestSubClasses"), &CadastroPadrao::Carrega<frmestSubClasses>);
  Formularios::Registra(QStringLiteral("frmestColecao"), &CadastroPadrao::Carrega<frmestColecao>);
  Formularios::Registra(QStringLiteral("frmcadEspecificacoes"), &CadastroPadrao::Carrega<frmcadEspecificacoes>);
  Formularios::Registra(QStringLiteral("frmcadFabricantes"), &CadastroPadrao::Carrega<frmcadFabricantes>);
  Formularios::Registra(QStringLiteral("frmcadPrinAtivo"), &CadastroPadrao::Carrega<frmcadPrinAtivo>);
}

}  // namespace Classificacao
