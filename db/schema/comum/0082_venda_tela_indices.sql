-- Indexes of the counter-sale entry's lookups: the tax row of a product by the customer's
-- state, and a product's detail rows by code alone (the item commission).
create index impostos_produto_uf on impostos (emp_codigo, est_codigo, prod_codigo, imp_uf);
create index produtos_detalhe_produto on produtos_detalhe (prod_codigo);
