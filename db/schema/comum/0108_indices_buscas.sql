-- The order-slip sale looks a customer up by the code typed in its customer field.
create index clifor_codigo on clifor (cf_codigo);
-- The searches list by name or description a page at a time: with these, a list of the whole
-- register reads its first page in order instead of sorting every row first.
create index clifor_nome on clifor (cf_nome, cf_docto);
create index produtos_descr on produtos (prod_descr, prod_codigo);
