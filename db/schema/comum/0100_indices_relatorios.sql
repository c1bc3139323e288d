-- Indexes of the product reports: a product's sale lines (totals per product over a period).
create index pedidos_itens_produto on pedidos_itens (prod_codigo);
