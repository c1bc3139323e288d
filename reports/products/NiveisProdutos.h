#pragma once
// The group levels of the grouped product-sales designs. Per level, outermost first: its
// key, kept on its group header section (the engine starts a group where it changes), and a
// due mark: a level whose heading is due computes it at its next active row. A key change
// marks due the headings its cascade names (by default the level and every inner one).
//
// The headings these designs look up: the seller's name (within the company, bound) and
// the descriptions of the four classification levels; each counts as a lookup
// (ProdutosVendidos::Consultas) and runs only when its heading is due. A run's designs read
// each classification register whole at its first heading (Niveis::Titulo): one lookup a
// register, not one a group.

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace report {
class Section;
}

namespace ProdutosVendidos {

enum class Classificacao { Departamento, Classe, Subclasse, Colecao };

class Niveis {
 public:
  // Adds a level whose key is kept on `cabecalho`; its index.
  int Adiciona(report::Section* cabecalho);
  // The headings marked due when the key of `nivel` changes (replaces the default cascade).
  void Cascata(int nivel, std::vector<int> devidos);
  // Run start: every key 0, every heading due but those of `semDevido`.
  void Inicia(const std::vector<int>& semDevido = {});
  // An active level at a row: a different key is kept and marks its cascade due. True when
  // the level's heading is due; the mark is then cleared (the caller writes the heading).
  bool Passo(int nivel, const QVariant& chave);
  bool Devido(int nivel) const { return niveis_[size_t(nivel)].devido; }
  QVariant Chave(int nivel) const;
  int Quantos() const { return int(niveis_.size()); }
  // TituloClassificacao within the run: the company's register of the level read whole at its
  // first heading (forgotten at the run's start), a code the register does not hold alone.
  bool Titulo(Classificacao nivel, const QVariant& codigo, QString& titulo);
  // NomeVendedor within the run: the company's staff read whole at its first heading
  // (forgotten at the run's start).
  bool Vendedor(const QVariant& codigo, QString& nome);

 private:
  // The staff's names by code once read in this run.
  std::optional<QHash<qint64, QString>> vendedores_;
  // By level, the descriptions of its register by code (as a number) once read in this run.
  std::array<std::optional<QHash<qint64, QString>>, 4> registros_;
  struct Nivel {
    report::Section* cabecalho = nullptr;
    std::vector<int> cascata;
    bool devido = false;
  };
  std::vector<Nivel> niveis_;
};

// The key of a classification code: the code as a number, 0 when empty.
QVariant ChaveCodigo(const QVariant& codigo);

// The heading of a classification code: empty for an empty code (no lookup), the code alone
// when the company's register does not hold it, else code " - " description. False when
// the lookup could not be opened.
bool TituloClassificacao(Classificacao nivel, const QVariant& codigo, QString& titulo);
// The seller's name within the current company: empty for an empty code (no lookup) and
// for a code the staff register does not hold. False when the lookup could not be opened.
bool NomeVendedor(const QVariant& codigo, QString& nome);
// The path entry of the table of contents: department, "\", class, "\", subclass.
QString Caminho(const QString& departamento, const QString& classe, const QString& subclasse);

}  // namespace ProdutosVendidos
