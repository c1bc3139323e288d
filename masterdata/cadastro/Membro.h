#pragma once
// The description of one register window of the family CadastroPadrao: its table and
// columns, its scope, its key box, its flag rule, its texts, its query window, its list
// design and its deletion rule. The window is the family's; the member is this description
// plus, where it has fields of its own, the hooks of CadastroPadrao.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db { class Recordset; }

namespace Cadastro {

// Which rows of the table belong to the window.
enum class Escopo {
  Tabela,        // every row
  Empresa,       // emp_codigo = intEmpresa
  EmpresaEstab,  // emp_codigo = intEmpresa and est_codigo = intEstab
};

enum class TipoChave {
  Numero,  // digits only (the box's mask); empty counts as 0; numbered by the next code
  Texto,   // free text; no next code
};

// How the disabled check box shows a stored flag that is neither Null nor both letters.
// A Null flag shows as neither ticked nor cleared and is written back Null until the user
// ticks or clears the box.
enum class RegraDesabilitado {
  MarcadoSalvoN,  // ticked for anything but "N"
  MarcadoSoS,     // ticked only for "S"
  MarcadoSalvoNVazioIncluso,  // ticked for anything but "N", an empty or Null flag too
};

// How the disabled check box shows a Null or empty flag: without a value (written back as
// it was until the user ticks or clears the box), ticked, or cleared (then written back as
// the box shows it).
enum class FlagNulo { SemValor, Marcado, Limpo };

// What Excluir does when it has no row to delete (the key box empty, or its key not stored).
enum class SemLinhaExclusao {
  Recusa,          // the missing-key message, before any question
  PerguntaEAvisa,  // the question, then textos.semLinhaExclusao whatever the answer
  PerguntaESai,    // the question, then nothing further
};

// When the window hands function keys to the toolbar router.
enum class Roteamento { AoPressionar, AoSoltar };

struct Textos {
  QString incluirRecusa;     // the key exists
  QString atualizarRecusa;   // the key does not exist
  QString incluirFalha;      // the insert failed
  QString perguntaExclusao;
  QString statusChave = QStringLiteral("Consistindo número...");
  QString faltaChave = QStringLiteral("Informe o número.");
  QString statusDescricao = QStringLiteral("Consistindo descrição...");
  QString faltaDescricao = QStringLiteral("Informe a descrição.");
  QString statusAtualiza = QStringLiteral("Alterando registro...");
  QString statusProcura = QStringLiteral("Defininfo chave de pesquisa...");
  QString statusExclusao;  // shown while the deletion rule runs; empty: none
  // Shown after the question when there is no row to delete (SemLinhaExclusao::PerguntaEAvisa),
  // style 48 under tituloSemLinhaExclusao.
  QString semLinhaExclusao, tituloSemLinhaExclusao;
  // Message titles.
  QString tituloInclusao, tituloAtualiza, tituloProcura, tituloExclusao;
  // Members whose failure messages carry other titles than their refusals (empty: the same).
  QString tituloInclusaoFalha, tituloAtualizaFalha, tituloProcuraFalha;
};

// The family's four titles: "Inclusão Tabela ", "Atualiza Tabela ", "Procura Tabela " and
// "Exclusão Tabela ", each followed by the table's name as the titles write it.
void TitulosTabela(Textos& t, const QString& tabelaNosTitulos);

// Where a control of a list design stands: the detail (one per row), the group header (once
// per group, and at the top of a page when the group repeats) or the page header.
enum class BandaLista { Detalhe, Grupo, Cabecalho };
enum class AlinhaLista { Esquerda, Direita, Centro };

// A column of the list design: heading, unbound field, the recordset's column, left edge and
// width in twips. A column without a field is a label alone; one without a heading, a field alone.
struct ColunaLista {
  QString titulo;
  QString campo;
  QString coluna;
  double esquerda = 0;
  double largura = 0;
  bool direita = false;    // right-aligned, heading too
  bool comoTexto = false;  // written through NuloTexto (a Null prints as an empty text)
  // The printed value from the column's; none: as stored.
  std::function<QVariant(const QVariant&)> formato = {};
  // The printed value from the whole row (a column joined to another); takes the place of both.
  std::function<QVariant(db::Recordset&)> daLinha = {};
  // The field's band, its top there (-1: the design's line) and its alignment when not `direita`.
  BandaLista banda = BandaLista::Detalhe;
  double topo = -1;
  AlinhaLista alinhamento = AlinhaLista::Esquerda;
  // The heading: its band (none: the design's heading band), its place (-1: above the field),
  // its alignment (none: the field's), bold unless a plain label.
  std::optional<BandaLista> bandaTitulo = {};
  double tituloEsquerda = -1, tituloTopo = -1, tituloLargura = -1;
  std::optional<AlinhaLista> alinhamentoTitulo = {};
  bool negrito = false;  // the field in bold
  // The heading's and the field's control names; empty: numbered in column order.
  QString nomeTitulo, nomeCaixa;
};

// A code-to-text table: the entry whose code equals the stored value (the text exactly, or the
// number), else `outro` (an unknown code prints this, empty by default).
std::function<QVariant(const QVariant&)> TabelaCodigos(QList<QPair<QVariant, QString>> entradas,
                                                       const QString& outro = {});

// A rule of a list design, from (x1, y) to (x2, y2) in its band.
struct ReguaLista {
  QString nome;
  BandaLista banda = BandaLista::Detalhe;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DesenhoLista {
  enum class Forma {
    Cabecalho,  // the headings close the page header
    Grupo,      // the headings form a group header above the first row (repeated or not)
  };
  QString nome;     // "acrDeptos": the design and, unless `documento` says otherwise, its file
  QString titulo;   // the page header's title
  QString legenda;  // the viewer window's title
  double largura = 9641;  // printable width, twips
  Forma forma = Forma::Cabecalho;
  QList<ColunaLista> colunas;

  // The document name and the footer's file name; empty: nome + ".rdf".
  QString documento;
  bool paisagem = false;
  // Page margins, twips.
  double margemEsquerda = 1440, margemDireita = 720, margemTopo = 360, margemBase = 720;
  // The header box: the left of the date, time and page block, the rule before it, the right
  // end of the horizontal rules; frame controls placed elsewhere, by name.
  double blocoData = 7937, reguaBloco = 7795, fimReguas = 9496;
  QHash<QString, QRectF> posicoes;
  // Band heights (-1: the form's) and the tops of headings and fields in their bands.
  double alturaCabecalho = -1, alturaGrupo = -1, alturaDetalhe = -1, alturaRodapeGrupo = 0;
  double topoTitulos = -1, topoCampos = -1;
  double tamanhoTitulos = 8.5, tamanhoCampos = 8;
  // The rule under the headings (-1: the form's place); none when false.
  bool reguaTitulos = true;
  double topoRegua = -1;
  QString nomeReguaTitulos = QStringLiteral("Line5");
  // The company name's colour; invalid: the frame's black.
  QColor corEmpresa;
  QList<ReguaLista> reguas;
  // The group band's names; it repeats at the top of each page its group goes on.
  QString cabecalhoGrupo = QStringLiteral("grphdrPrincipal"), rodapeGrupo = QStringLiteral("grpftrPrincipal");
  bool repeteGrupo = false;
  // The group key: a row whose value of this column differs from the one held starts a group.
  QString colunaGrupo;
  // The group band's fields are written on a group's first row only and "" on its others.
  bool grupoSoNaQuebra = false;
  // A contents entry per row: the text of this field as written for the row.
  QString campoIndice;
};

// The row a deletion rule is asked to delete: the texts the rules take, and the row itself
// (the window's current row, positioned on it) for rules that need more of it.
struct LinhaExclusao {
  QString empresa;  // intEmpresa as text
  QString estab;    // intEstab as text
  QString codigo;   // the key as typed
  db::Recordset* linha = nullptr;
};
using RegraExclusao = std::function<bool(const LinhaExclusao&)>;

struct Membro {
  // Window
  QString janela;          // objectName, the name of the rights rows
  QString legenda;         // the designed caption, as the window list shows it
  QString tituloContagem;  // the caption with the count: this, " - [Registros Atuais: n]"
  QString tituloContagemMostra;  // the caption that Display and an empty search count with; empty: the same
  QSize tamanho;           // twips; 0 x 0 fits the contents
  Roteamento roteamento = Roteamento::AoPressionar;

  // Table
  QString tabela;          // as the statements name it
  Escopo escopo = Escopo::Empresa;
  QString colunaChave;
  TipoChave tipoChave = TipoChave::Numero;
  QString colunaDescricao;     // empty: the window has no description box
  QString colunaDesabilitado;  // empty: the window has no disabled check box
  RegraDesabilitado regraDesabilitado = RegraDesabilitado::MarcadoSalvoN;
  QString colunaData;      // day of the last change written through the window; empty: none
  Cadastro::FlagNulo nuloDesabilitado = Cadastro::FlagNulo::SemValor;
  QString ordem;           // the rows' order ("emp_codigo, pc_conta"); empty: the key column
  bool chaveMaiuscula = false;  // a text key is probed, searched and written in upper case
  // Include and update save the row and its dependants (GravaDependentes) in one
  // transaction: both are stored or neither.
  bool transacao = false;

  // Next code of a numeric key: the table and column that ProximoCodigo reads (empty: the
  // member's own), over the window's scope.
  QString tabelaProximo, colunaProximo;
  // The next code counts within the rest of a composite key (an establishment's company);
  // false: over the scope alone.
  bool proximoNoComplemento = true;

  // Controls
  QString caixaChave = QStringLiteral("TdbNum");
  QString rotuloChave = QStringLiteral("Número");
  int digitos = 3;                  // numeric keys: the mask's digits; text keys: max length
  // A text key typed through an input mask ("99.999.999/9999-99"): stored, probed and
  // searched as the text with the mask's literals; empty while it holds no digit.
  QString mascaraChave;
  bool travaChave = false;          // the key box is locked while a stored row is shown
  QString caixaDescricao = QStringLiteral("tdbDescricao");
  QString rotuloDescricao = QStringLiteral("Descrição");
  int tamanhoDescricao = 60;        // the description column's length (varchar(60))
  QString legendaDesabilitado = QStringLiteral(" Desabilitado");
  bool seletor = false;  // the company selector on a window whose table belongs to no company

  // Search: the description pattern as typed (blanks kept) rather than trimmed; a
  // description of "*" alone taken as no description.
  bool procuraComoDigitada = false;
  bool asteriscoTodos = false;
  bool procuraPelaChave = true;  // the typed key is a search criterion
  bool mostraAoAbrir = true;     // the load shows the first row (else it opens cleared)
  SemLinhaExclusao semLinhaExclusao = SemLinhaExclusao::Recusa;

  Textos textos;

  // Query window
  QString consultaTitulo;
  QString consultaLayout;  // the layout file's name without ".lyt"

  DesenhoLista lista;
  RegraExclusao exclusao;
};

}  // namespace Cadastro
