#pragma once
// What the sales report designs share: the interfaces by which a design reads its filter
// window, the group step, the texts of their lines and the conditions of "what counts as a
// sale".

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace report {
class Report;
class Section;
}  // namespace report

namespace relatorios {

// What every design reads of its window: the shown texts of the period boxes.
class JanelaPeriodo {
 public:
  virtual ~JanelaPeriodo() = default;
  virtual QString PeriodoIni() const = 0;
  virtual QString PeriodoFin() const = 0;
};

// The sales-by-period window, as its two designs read it.
class JanelaVendaPeriodo : public JanelaPeriodo {
 public:
  virtual bool QuebraMes() const = 0;   // chkMes
  virtual bool PorSaida() const = 0;    // optSaida
  virtual bool PorEmissao() const = 0;  // optEmissao
};

// The sales-by-seller window.
class JanelaVendedor : public JanelaPeriodo {
 public:
  virtual bool QuebraMes() const = 0;     // chkMes
  virtual bool QuebraPagina() const = 0;  // chkQuebrar
};

// The group levels of a design, outermost first, each keeping its key on its header
// (Section::setGroupValue). Novo(level, key) tells whether the row starts a group at that
// level: a different key is kept and every inner level is restarted, so its next key opens a
// group too. The rows that lack the key (SemChave: Null, or a blank text) are a group of their
// own, never merged into the group before them. Inicia (at report start) restarts every
// level, so that nothing of an earlier run is carried over.
class PassoGrupos {
 public:
  PassoGrupos() = default;
  explicit PassoGrupos(std::vector<report::Section*> cabecalhos) : niveis_(std::move(cabecalhos)) {}
  void Inicia();
  bool Novo(int nivel, const QVariant& chave);
  // Restarts the levels from `nivel` inwards.
  void Reinicia(int nivel);

 private:
  std::vector<report::Section*> niveis_;
};

// Whether a row lacks a group key: Null, or a text that is empty or blank (Null and '' are one).
bool SemChave(const QVariant& chave);
// A group's heading: `texto` for a row that has the key, else `semChave` ("Sem vendedor").
QString TituloGrupo(const QVariant& chave, const QString& texto, const QString& semChave);
// A seller group's heading: code, " - " and name, or "Sem vendedor" for the sales without one.
QString TituloVendedor(const QVariant& codigo, const QVariant& nome);
// The terms of an order by that sort the group key `coluna` with the rows lacking it after
// every key, alike on every engine (each puts Nulls elsewhere). A text key (`texto`) sorts
// Null and '' as one value.
QString OrdemChave(const QString& coluna, bool texto = false);
// A text key column with Null read as '' (for select lists and group by).
QString ChaveTexto(const QString& coluna);

// "Período entre " ini " e " fin.
QString TextoPeriodo(const JanelaPeriodo& janela);
// A column's text, empty for Null.
QString Texto(const QVariant& valor);
// An amount as a number rounded to two decimals (the value its two-decimal text shows).
double Valor(const QVariant& valor);
// A figure the engine computed (a sum, an average, a share) rounded to `casas` decimals by the
// rule of the program's money, halves away from zero, judged on its decimal of nine places: the
// last bits a double carries (SQLite's sums and averages, PostgreSQL's numeric read as a double)
// never move a printed digit, so both engines print the same figures.
double Arredonda(double valor, int casas = 2);
// An amount with two decimals and the Brazilian grouping ("1.234,56"); Null gives "0,00".
QString DuasCasas(const QVariant& valor);
// A date as dd/mm/yyyy; Null or invalid gives an empty text.
QString TextoData(const QVariant& valor);
// The month of a date as "MM/yyyy".
QString TextoMes(const QVariant& valor);
// The month key of a date, one per month and year; Null for a Null date.
QVariant ChaveMes(const QVariant& valor);
// A document's number and complement: "100017/B", or "100017" for a blank complement.
QString TextoDocumento(const QVariant& numero, const QVariant& complemento);
// cf_nome when cf_codigo is Null or empty, else cf_codigo trimmed, " - " and cf_nome.
QString TextoCliente(const QVariant& codigo, const QVariant& nome);
// Parameter 6/"02" (all stations, not required) is "N": the invoice number stands in
// place of the order number.
bool MostraNotaFiscal();

// The conditions of "what counts as a sale" over pedidos `a` joined to nat_operacao `n`,
// with their values appended to `valores`: company, establishment, the period on the date
// column, the nature join, ped_tipo 'S' (when soVendas) and no_relatorios = 1 (with chkVendas).
struct CondicaoVenda {
  QString pedidos = QStringLiteral("a");
  QString natureza = QStringLiteral("b");
  QString colunaData;  // empty: <pedidos>.ped_emissao
  QString ini, fin;    // the period boxes' texts
  bool soVendas = true;
  bool soRelatorios = true;
};
QString Condicoes(const CondicaoVenda& c, QVariantList& valores);

// The from list of a period's read: the sales `a` first, then each (table, alias) joined to
// them, written as cross joins so that SQLite reads the period once, in its date order, and
// looks the joined rows up per sale instead of reading the period again for each row of a
// small table. PostgreSQL plans them as any join.
QString PedidosPrimeiro(std::initializer_list<std::pair<const char*, const char*>> juntas,
                        const QString& pedidos = QStringLiteral("a"));

}  // namespace relatorios
